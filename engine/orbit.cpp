// Orbit model and look angles: loads one element set (the moon, the sun or a satellite)
// into the working set, propagates it as a Kepler ellipse with drag and the secular
// node and perigee rates of the earth's oblateness, turns it into earth-fixed axes by
// the Greenwich hour angle, and gives what the station sees of it.
//
// The steps and their order fix the numbers the listings show: single-precision
// elements stay float until converted, and products are grouped as written.
#include <cmath>

#include "engine.h"

namespace viewring {

namespace {

constexpr double kPi = 3.141592653589793;  // the same double as 4 * atan(1)

// The Kepler iteration stops after this many Newton steps whatever the residual; near
// circular orbits need two or three.
constexpr int kMaxKeplerSteps = 50;
// Newton's method started from the mean anomaly converges for every mean anomaly up
// to this eccentricity; above it, it is started from the apocentre (pi), which
// converges for every eccentricity below 1.
constexpr float kHighEcc = 0.97f;

// Cosine and sine of one angle in one call: the same values as std::cos and std::sin,
// at little more than the cost of one of them.
inline void cossin(double a, double& c, double& s) {
#ifdef __GLIBC__
    ::sincos(a, &s, &c);
#else
    c = std::cos(a);
    s = std::sin(a);
#endif
}

// Inputs of arcsin/arccos a rounding step beyond +-1 are taken as +-1.
double clampunit(double x) { return x > 1 ? 1 : (x < -1 ? -1 : x); }

// Look angles are computed only while a current satellite exists (the loaded object
// may be another one: the sun, the moon, a satellite of the map).
bool hascurrent(const Engine& e) {
    return e.quickslots.cursat >= 1 && e.quickslots.cursat <= e.keptable.nsats;
}

// The sub-point's floored latitude and east longitude, whole degrees. At the one instant
// the drag term shrinks an orbit to nothing the object stands at the earth's centre,
// which has no latitude: it is given the equator's, as it is the longitude 0.
double sublat(const SatState& st) {
    if (st.satradius == 0) return 0;
    return Engine::intdeg(Engine::arcsin(st.satz / st.satradius));
}
double sublon(const SatState& st) { return Engine::intdeg(Engine::atn2(st.saty, st.satx)); }

}  // namespace

void clearvectorstate() {
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) __asm__ volatile("vzeroupper" ::: "memory");
#endif
}

double Engine::arcsin(double x) {
    x = clampunit(x);
    return std::atan(x / std::sqrt(1 - x * x));
}

double Engine::arccos(double x) {
    x = clampunit(x);
    return kPi / 2 - std::atan(x / std::sqrt(1 - x * x));
}

double Engine::atn2(double y, double x) {
    double a;
    if (x != 0) {
        a = std::atan(y / x);
    } else {
        a = (y > 0 ? 1 : (y < 0 ? -1 : 0)) * kPi / 2;
    }
    if (x < 0) a += kPi;
    if (a < 0) a += 2 * kPi;
    // A tiny negative angle plus 2 pi can round up to 2 pi itself.
    if (a >= 2 * kPi) a -= 2 * kPi;
    return a;
}

// Int, written out so that it is inlined into the look angles.
double Engine::intdeg(double x) { return std::floor(x * 180 / kPi); }

double Engine::torad(double x) const { return x * consts.pi / 180; }

void Engine::initsat(int16_t n) {
    // An index outside the table loads nothing.
    if (n < -1 || n > kMaxSats) return;
    const int s = n + 1;

    orbit.objname = keptable.satname[s];
    orbit.epyear = keptable.satyear[s];
    orbit.epday = keptable.satday[s];
    orbit.incl = keptable.satincl[s];
    orbit.raan = keptable.satraan[s];
    orbit.ecc = keptable.satecc[s];
    orbit.argp = keptable.satargp[s];
    orbit.manom = keptable.satma[s];
    orbit.mmotion = keptable.satmm[s];
    orbit.drag = keptable.satdrag[s];
    orbit.revno = keptable.satrevs[s];

    // Scan step in minutes from revolutions per day. A mean motion of 0, or one so
    // small that the step leaves the 16-bit range, stops the load here: the rest of
    // the working set keeps the previous object's values.
    if (orbit.mmotion == 0) return;
    const double step = Int(14 / orbit.mmotion) + 1;
    if (!fits16(step)) return;
    orbit.stepmin = round16(step);

    // The station on the flattened earth, and its local frame.
    Observer& o = observer;
    const double CL = std::cos(o.obslat), SL = std::sin(o.obslat);
    const double CO = std::cos(o.obslon), SO = std::sin(o.obslon);
    o.polrad = consts.earthrad * (1 - consts.flat);
    const double RE2 = consts.earthrad * consts.earthrad;
    const double RP2 = o.polrad * o.polrad;
    const double D = std::sqrt(RE2 * (CL * CL) + RP2 * (SL * SL));
    const double Rx = RE2 / D + o.obsht;
    const double Rz = RP2 / D + o.obsht;
    o.upx = CL * CO;
    o.upy = CL * SO;
    o.upz = SL;
    o.eastx = -SO;
    o.easty = CO;
    o.eastz = 0;
    o.northx = -SL * CO;
    o.northy = -SL * SO;
    o.northz = CL;
    o.obsx = Rx * o.upx;
    o.obsy = Rx * o.upy;
    o.obsz = Rz * o.upz;

    orbit.raan = torad(orbit.raan);
    orbit.incl = torad(orbit.incl);
    orbit.argp = torad(orbit.argp);
    orbit.manom = torad(orbit.manom);
    orbit.mmotion = 2 * orbit.mmotion * consts.pi;
    orbit.drag = 2 * orbit.drag * consts.pi;

    // The station moves with the earth's rotation against the stars.
    const double W0 = consts.earthrate / 86400;
    o.vox = -o.obsy * W0;
    o.voy = o.obsx * W0;

    orbit.epdaynum = daynum(orbit.epyear, 1, 0) + Int(orbit.epday);
    orbit.epday = orbit.epday - Int(orbit.epday);

    // Semi-major axis from the mean motion; gm and the exponent 1/3 are single values.
    orbit.n0 = orbit.mmotion / 86400;
    const double third = static_cast<double>(1.0f / 3.0f);
    orbit.a0 = std::pow(static_cast<double>(consts.gm) / orbit.n0 / orbit.n0, third);
    const double ecc = orbit.ecc;
    orbit.b0 = orbit.a0 * std::sqrt(1 - ecc * ecc);

    orbit.sini = std::sin(orbit.incl);
    orbit.cosi = std::cos(orbit.incl);

    // Secular rates of the node and the perigee from the earth's oblateness.
    orbit.pc = consts.earthrad * orbit.a0 / (orbit.b0 * orbit.b0);
    orbit.pc = 1.5 * consts.j2 * (orbit.pc * orbit.pc) * orbit.mmotion;
    orbit.noderate = -orbit.pc * orbit.cosi;
    orbit.perirate = orbit.pc * (5 * (orbit.cosi * orbit.cosi) - 1) / 2;

    orbit.dragcoef = -2 * orbit.drag / orbit.mmotion / 3;

    // Greenwich hour angle at the epoch, counted from 1990 January 0.0 UT.
    orbit.refdays = orbit.epday + (orbit.epdaynum - daynum(consts.refyear, 1, 0));
    orbit.ghaepoch = torad(consts.refgha) + consts.earthrate * orbit.refdays;
}

namespace {

// satpos, and satplace without the velocity (which only the range rate uses).
template <bool Velocity>
void propagate(Engine& e) {
    const Orbit& k = e.orbit;
    SatState& st = e.satstate;
    const Consts& consts = e.consts;
    const CalcTime& calctime = e.calctime;
    const double pi = consts.pi;

    const double T = (calctime.calcday - k.epdaynum) + (calctime.dayfrac - k.epday);
    st.tsince = T;

    // Drag shrinks the orbit and speeds up the mean motion.
    const double DT = k.dragcoef * T / 2;
    const double KD = 1 + 4 * DT;
    const double KDP = 1 - 7 * DT;

    double M = k.manom + k.mmotion * T * (1 - 3 * DT);
    const double DR = std::floor(M / (2 * pi));  // Int, inlined
    M = M - 2 * pi * DR;
    st.meananom = M;
    st.orbitno = k.revno + DR;

    // Kepler's equation by Newton's method; C, S and DNOM stay those of the last
    // step, taken before its correction.
    const double ecc = k.ecc;
    double EA = k.ecc > kHighEcc ? pi : M;
    double C, S, DNOM, D;
    int steps = 0;
    do {
        cossin(EA, C, S);
        DNOM = 1 - ecc * C;
        D = (EA - ecc * S - M) / DNOM;
        EA = EA - D;
    } while (!(std::fabs(D) < 1e-5) && ++steps < kMaxKeplerSteps);

    const double A = k.a0 * KD;
    const double B = k.b0 * KD;
    st.satradius = A * DNOM;

    // Position and velocity in the orbit plane, x towards perigee (km, km/s).
    const double Sx = A * (C - ecc);
    const double Sy = B * S;

    st.argpnow = k.argp + k.perirate * T * KDP;
    st.raannow = k.raan + k.noderate * T * KDP;
    double CW, SW, CQ, SQ;
    cossin(st.argpnow, CW, SW);
    cossin(st.raannow, CQ, SQ);
    const double CI = k.cosi, SI = k.sini;

    // Orbit plane to celestial axes.
    const double CXx = CW * CQ - SW * CI * SQ;
    const double CXy = -SW * CQ - CW * CI * SQ;
    const double CYx = CW * SQ + SW * CI * CQ;
    const double CYy = -SW * SQ + CW * CI * CQ;
    const double CZx = SW * SI;
    const double CZy = CW * SI;
    const double X = Sx * CXx + Sy * CXy;
    const double Y = Sx * CYx + Sy * CYy;
    const double Z = Sx * CZx + Sy * CZy;

    // Celestial to earth-fixed axes by the Greenwich hour angle.
    const double gha = k.ghaepoch + consts.earthrate * T;
    st.gha = gha;
    double CG, SG;
    cossin(-gha, CG, SG);
    st.satx = CG * X - SG * Y;
    st.saty = SG * X + CG * Y;
    st.satz = Z;
    if constexpr (Velocity) {
        const double Vx = -A * S / DNOM * k.n0;
        const double Vy = B * C / DNOM * k.n0;
        const double VX = Vx * CXx + Vy * CXy;
        const double VY = Vx * CYx + Vy * CYy;
        const double VZ = Vx * CZx + Vy * CZy;
        st.velx = CG * VX - SG * VY;
        st.vely = SG * VX + CG * VY;
        st.velz = VZ;
    }
}

}  // namespace

void Engine::satpos() { propagate<true>(*this); }

void Engine::satplace() { propagate<false>(*this); }


void Engine::lookangles() {
    lookbase();
    lookrest();
}

void Engine::lookbase() {
    if (!hascurrent(*this)) return;
    const Observer& o = observer;
    SatState& st = satstate;

    const double Rx = st.satx - o.obsx;
    const double Ry = st.saty - o.obsy;
    const double Rz = st.satz - o.obsz;
    st.satrange = std::sqrt(Rx * Rx + Ry * Ry + Rz * Rz);
    st.rngx = Rx / st.satrange;
    st.rngy = Ry / st.satrange;
    st.rngz = Rz / st.satrange;

    const double U = o.upx * st.rngx + o.upy * st.rngy + o.upz * st.rngz;
    st.elevation = intdeg(arcsin(U));
    st.satlat = sublat(st);
}

void Engine::lookrest() {
    if (!hascurrent(*this)) return;
    const Observer& o = observer;
    SatState& st = satstate;

    const double E = o.eastx * st.rngx + o.easty * st.rngy;
    const double N = o.northx * st.rngx + o.northy * st.rngy + o.northz * st.rngz;
    st.azimuth = intdeg(atn2(E, N));
    st.satlon = sublon(st);
    st.rangerate = st.rngx * (st.velx - o.vox) + st.rngy * (st.vely - o.voy) + st.rngz * st.velz;
}

void Engine::subpoint() {
    if (!hascurrent(*this)) return;
    satstate.satlat = sublat(satstate);
    satstate.satlon = sublon(satstate);
}

}  // namespace viewring
