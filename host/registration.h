#pragma once
// The control libraries the host offers to scripts, registered with the
// class registry as their self-registration would.
namespace host {

void RegisterControlLibraries();

}  // namespace host
