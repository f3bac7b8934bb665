#pragma once
// A flag held set while a routine runs: set on entry and cleared on every
// way out, an early return or a failure included.

namespace marvessa {

class BanderaMientras {
 public:
  explicit BanderaMientras(bool& bandera) : bandera_(bandera) { bandera_ = true; }
  ~BanderaMientras() { bandera_ = false; }
  BanderaMientras(const BanderaMientras&) = delete;
  BanderaMientras& operator=(const BanderaMientras&) = delete;

 private:
  bool& bandera_;
};

}  // namespace marvessa
