// trig_accurate.h - the accurate path of Sine, Cosine and Tangent: the rare
// arguments whose fast evaluation lies too close to a tie between two doubles.
#pragma once

namespace PelmorMath::Trig {

enum class Function { Sine, Cosine, Tangent };

// The double nearest f(x) for a finite x > 0.
double AccurateValue(Function f, double x);

}  // namespace PelmorMath::Trig
