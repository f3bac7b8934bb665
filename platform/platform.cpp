// Anchor for the platform library while its folders fill in.
namespace platform {
int version() { return 1; }
}  // namespace platform
