#pragma once

// The zoom factors a page steps through with "Увеличить" and "Уменьшить",
// from a quarter to five times the normal size.
namespace ZoomSteps {

constexpr double Normal = 1.0;

// The next step above (below) the factor; the last step stays.
double larger(double factor);
double smaller(double factor);

} // namespace ZoomSteps
