/*
 * Answers a small set of Win32-style system calls from Qt and the plateforme screen and process
 * helpers. Metrics come from a fixed table of sizes at 96 pixels per inch, then from the list of
 * screens; GetSystemMetrics only picks the DPI and hands over to GetSystemMetricsForDpi.
 * ShellExecuteW starts nothing until CibleShellAutorisee has accepted the target. The cursor and
 * double-click calls first check that a Qt application exists. The beep counter is the only
 * changing state held here.
 */
#include "platform/vcl/FonctionsSysteme.h"

#include "platform/rtl/Arrondi.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/Processus.h"
#include "platform/vcl/EcransVirtuels.h"
#include "platform/vcl/Focus.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>
#include <atomic>

namespace {

// The system's sizes at 96 pixels per inch.
struct TMetrique {
    int32_t Index;
    int32_t Valeur96;
    bool Echelle; // follows the pixels per inch
};

// Searched by Index from the start, so the order of entries is free. An index missing here falls
// through to the switch in GetSystemMetricsForDpi. The two border entries alone have Echelle false
// and stay at 1 whatever the DPI.
constexpr TMetrique kMetriques[] = {
    {SM_CXVSCROLL, 17, true},   {SM_CYHSCROLL, 17, true},   {SM_CYVSCROLL, 17, true},
    {SM_CXHSCROLL, 17, true},   {SM_CYVTHUMB, 17, true},    {SM_CXHTHUMB, 17, true},
    {SM_CYCAPTION, 23, true},   {SM_CXBORDER, 1, false},    {SM_CYBORDER, 1, false},
    {SM_CXDLGFRAME, 3, true},   {SM_CYDLGFRAME, 3, true},   {SM_CXFRAME, 4, true},
    {SM_CYFRAME, 4, true},      {SM_CXEDGE, 2, true},       {SM_CYEDGE, 2, true},
    {SM_CXICON, 32, true},      {SM_CYICON, 32, true},      {SM_CXSMICON, 16, true},
    {SM_CYSMICON, 16, true},    {SM_CXCURSOR, 32, true},    {SM_CYCURSOR, 32, true},
    {SM_CYMENU, 20, true},      {SM_CXDOUBLECLK, 4, true},  {SM_CYDOUBLECLK, 4, true},
    {SM_CXDRAG, 4, true},       {SM_CYDRAG, 4, true},       {SM_CXMINIMIZED, 160, true},
    {SM_CYMINIMIZED, 28, true}, {SM_CXMENUCHECK, 15, true}, {SM_CYMENUCHECK, 15, true},
};

// The smallest rectangle holding all the screens. It starts from screen 0 and not from an empty
// rectangle, which would pull the origin into the result. Screens spanning 0 to 1920 and -1280 to
// 0 give Left -1280 and Right 1920, so a width of 3200.
TRect Bureau() {
    const int32_t n = plateforme::NombreEcrans();
    if (n == 0) return TRect();
    TRect r = plateforme::LimitesEcran(0);
    for (int32_t i = 1; i < n; ++i) {
        const TRect e = plateforme::LimitesEcran(i);
        r = TRect{std::min(r.Left, e.Left), std::min(r.Top, e.Top), std::max(r.Right, e.Right),
                  std::max(r.Bottom, e.Bottom)};
    }
    return r;
}

// No control character may reach the opener inside an address.
bool SansCaractereControle(const String& ATexte) {
    return std::none_of(ATexte.begin(), ATexte.end(), [](Char c) { return c < 0x20 || c == 0x7F; });
}

} // namespace

int32_t GetSystemMetricsForDpi(int32_t AIndex, uint32_t ADpi) {
    // A DPI of 0 counts as 96, which leaves the table's sizes unscaled.
    const int32_t dpi = ADpi == 0 ? 96 : static_cast<int32_t>(ADpi);
    // An icon width at 144 pixels per inch gives 32 * 144 / 96 = 48.
    for (const TMetrique& m : kMetriques)
        if (m.Index == AIndex) return m.Echelle ? MulDiv(m.Valeur96, dpi, 96) : m.Valeur96;
    switch (AIndex) {
    case SM_CXSCREEN:
        return plateforme::NombreEcrans() > 0 ? plateforme::LimitesEcran(0).Width() : 0;
    case SM_CYSCREEN:
        return plateforme::NombreEcrans() > 0 ? plateforme::LimitesEcran(0).Height() : 0;
    case SM_XVIRTUALSCREEN:
        // Negative when a screen lies to the left of the origin.
        return Bureau().Left;
    case SM_YVIRTUALSCREEN:
        return Bureau().Top;
    case SM_CXVIRTUALSCREEN:
        return Bureau().Width();
    case SM_CYVIRTUALSCREEN:
        return Bureau().Height();
    case SM_CMONITORS:
        return plateforme::NombreEcrans();
    default:
        return 0;
    }
}

int32_t GetSystemMetrics(int32_t AIndex) {
    const int32_t dpi = plateforme::NombreEcrans() > 0 ? plateforme::PixelsParPouceEcran(0) : 96;
    // The test keeps a negative DPI from becoming a huge number in the unsigned cast.
    return GetSystemMetricsForDpi(AIndex, static_cast<uint32_t>(dpi > 0 ? dpi : 96));
}

bool GetCursorPos(TPoint& APoint) {
    // The cast also fails for a plain QCoreApplication, which has no cursor. APoint is then left
    // as it was.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const QPoint p = QCursor::pos();
    APoint = TPoint{p.x(), p.y()};
    return true;
}

uint32_t GetDoubleClickTime() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application) return 500;
    const int intervalle = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    return intervalle > 0 ? static_cast<uint32_t>(intervalle) : 500;
}

bool SetCursorPos(int32_t AX, int32_t AY) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    QCursor::setPos(AX, AY);
    return true;
}

int16_t GetAsyncKeyState(int32_t AVirtKey) {
    // Keeps bit 15 alone, so the result is either 0 or -32768 and a caller may test the sign.
    return static_cast<int16_t>(GetKeyState(AVirtKey) & 0x8000);
}

namespace plateforme {

bool CibleShellAutorisee(const String& AFichier) {
    // Comes before both ways of being accepted, so it covers addresses and local paths alike.
    if (!SansCaractereControle(AFichier)) return false;
    if (AdresseOuvrableParBureau(AFichier)) return true;
    // A document named by its absolute path; a program or a folder is never "opened" here.
    if (AFichier.empty() || AFichier[0] != u'/') return false;
    TInfosFichier infos;
    // The order matters: EstFichier is read only once LireInfosFichier has succeeded in filling
    // infos.
    return LireInfosFichier(AFichier, infos) && infos.EstFichier && !EstExecutable(AFichier);
}

} // namespace plateforme

intptr_t ShellExecuteW(HWND, const String& AVerbe, const String& AFichier,
                       const String& AParametres, const String&, int32_t) {
    const String verbe = plateforme::MajusculesAscii(AVerbe);
    if ((!verbe.empty() && verbe != u"OPEN") || !AParametres.empty()) return SE_ERR_ACCESSDENIED;
    if (!plateforme::CibleShellAutorisee(AFichier)) {
        // The target is already refused; this second look only chooses the error. An absolute path
        // whose information cannot be read gives 2, while a folder, a program or a relative name
        // gives 5.
        plateforme::TInfosFichier infos;
        const bool local = !AFichier.empty() && AFichier[0] == u'/';
        return local && !plateforme::LireInfosFichier(AFichier, infos) ? SE_ERR_FNF
                                                                       : SE_ERR_ACCESSDENIED;
    }
    return plateforme::OuvrirAvecBureau(AFichier) ? SE_SUCCES : SE_ERR_NOASSOC;
}

namespace {
std::atomic<uint32_t> gBips{0};
} // namespace

bool MessageBeep(uint32_t) {
    // Counted before the application test, so a call is recorded even when no sound can be made.
    ++gBips;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
    return true;
}

uint32_t plateforme::NombreDeBips() {
    return gBips;
}
