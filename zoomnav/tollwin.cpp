// Anchor for the Tollwin library while the navigator fills in.
namespace tollwin {
int version() { return 1; }
}  // namespace tollwin
