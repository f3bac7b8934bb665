// Anchor for the Marvessa library while the unit map fills in.
namespace marvessa {
int version() { return 1; }
}  // namespace marvessa
