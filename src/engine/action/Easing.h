#pragma once
// Easing curves on progress t in [0, 1]. Every curve maps 0 to exactly 0 and 1 to exactly 1.

namespace qe::ease {

double linear(double t);
double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);
double quadIn(double t);
double quadOut(double t);
double cubicIn(double t);
double cubicOut(double t);
double cubicInOut(double t);
double quarticIn(double t);
double quarticOut(double t);
double exponentialIn(double t);
double exponentialOut(double t);
double backIn(double t);
double backOut(double t);
double backInOut(double t);
double bounceOut(double t);
double elasticOut(double t, double period = 0.3);

}  // namespace qe::ease
