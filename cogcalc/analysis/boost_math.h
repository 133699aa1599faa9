// The Boost.Math distributions and root finders of the analysis, without the
// work Boost.Math does before main. Every file of the analysis includes
// Boost.Math through this header, and before anything that may include
// <iostream>.
//
// Before main, Boost.Math warms a few special functions (erf, erf_inv,
// expm1, log1p, the incomplete gamma, lgamma, the Lanczos sums) so that their
// constants are set up before any thread starts, and its root finders
// include <iostream> for their debugging output, which sets up the standard
// streams and the locale. Neither is needed: since C++11 local statics are
// initialised thread-safely on first use, and nothing here writes to a
// standard stream. Together they touched about 0.6 MB of code before the
// first window showed, in a program that may never run an analysis.
//
// The warming is left out by specialising Boost's initialiser templates for
// the one evaluation type and policy that the analysis uses (double promoted
// to long double); each function then sets itself up on its first call. The
// stream set-up is left out by marking <iostream> as read while the Boost
// headers are read. Should Boost change these templates, the build fails
// here, and tests/cogcalc/analysis/check_start_up_work.sh checks that the
// program runs neither.
#pragma once

#include <version> // names the standard library

// The standard library's own include guard of <iostream>, set on purpose.
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
// NOLINTNEXTLINE(bugprone-reserved-identifier)
#define _GLIBCXX_IOSTREAM 1
#define COGCALC_BOOST_MATH_HIDES_IOSTREAM
#endif

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/expm1.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/special_functions/lanczos.hpp>
#include <boost/math/special_functions/log1p.hpp>
#include <boost/math/tools/roots.hpp>

#ifdef COGCALC_BOOST_MATH_HIDES_IOSTREAM
// NOLINTNEXTLINE(bugprone-reserved-identifier)
#undef _GLIBCXX_IOSTREAM
#undef COGCALC_BOOST_MATH_HIDES_IOSTREAM
#endif

namespace boost::math {

namespace cogcalc_first_use {
// The policy the functions forward to once double is promoted to long double.
using Forwarding =
    policies::policy<policies::promote_float<false>, policies::promote_double<false>>;
using Precision53 = boost::integral_constant<int, 53>;
using Precision64 = boost::integral_constant<int, 64>;
struct NoWarming {
    static void force_instantiate() {}
};
} // namespace cogcalc_first_use

namespace detail {
template <>
struct erf_initializer<long double, cogcalc_first_use::Forwarding, cogcalc_first_use::Precision64>
    : cogcalc_first_use::NoWarming {};
template <>
struct expm1_initializer<long double, cogcalc_first_use::Forwarding, cogcalc_first_use::Precision64>
    : cogcalc_first_use::NoWarming {};
// Where Boost uses no log1p of the C library (the Windows build), its own
// is warmed too, at both precisions.
template <>
struct log1p_initializer<long double, cogcalc_first_use::Forwarding, cogcalc_first_use::Precision53>
    : cogcalc_first_use::NoWarming {};
template <>
struct log1p_initializer<long double, cogcalc_first_use::Forwarding, cogcalc_first_use::Precision64>
    : cogcalc_first_use::NoWarming {};
template <>
struct erf_inv_initializer<long double, cogcalc_first_use::Forwarding>
    : cogcalc_first_use::NoWarming {};
template <>
struct igamma_initializer<long double, cogcalc_first_use::Forwarding>
    : cogcalc_first_use::NoWarming {};
template <>
struct lgamma_initializer<long double, cogcalc_first_use::Forwarding>
    : cogcalc_first_use::NoWarming {};
} // namespace detail

namespace lanczos {
template <> struct lanczos_initializer<lanczos17m64, long double> : cogcalc_first_use::NoWarming {};
} // namespace lanczos

} // namespace boost::math
