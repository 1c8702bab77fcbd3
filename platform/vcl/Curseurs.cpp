/*
 * Keeps cursors in the platform's handle table and resolves the class library's cursor numbers to
 * the QCursor that a widget or the whole screen shows. The path runs from number to handle in
 * CurseurDuNumero, which first runs a maker waiting for that number, then from handle to QCursor
 * in CurseurQt. Number table, waiting makers and forced screen cursor sit in one state object
 * built at first use. Code that removes table entries puts crDefault back, because lookups fall
 * back on it.
 */
#include "platform/vcl/Curseurs.h"

#include "platform/vcl/Controles.h"

#include "platform/rtl/ModulesRessources.h"
#include "platform/rtl/OrdreOctets.h"
#include "platform/rtl/TableHandles.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>

const Char* const RT_CURSOR = u"CURSOR";

namespace {

// A stock cursor keeps the defaults below, so InfosCurseur reports hot spot 0,0 and size 32 by 32
// for it, whatever Qt really draws.
struct TCurseur {
    QCursor Curseur;
    bool Stock = false;
    int32_t XPoint = 0;
    int32_t YPoint = 0;
    int32_t Largeur = 32;
    int32_t Hauteur = 32;
};

// Cursor handles come from the platform's handle table: a destroyed cursor's handle is
// refused for ever, even when its slot serves again.
using Curseurs = plateforme::THandlesDe<TCurseur, plateforme::GenreHandle::Curseur, HCURSOR>;

// The stock numbers and what Qt shows for them.
struct TCurseurStock {
    TCursor Numero;
    Qt::CursorShape Forme;
};
// Numbers with the same shape share one handle, as crNo and crNoDrop do. A shape here must not
// exceed Qt::LastCursor, the last index of Stocks.
constexpr TCurseurStock kStocks[] = {
    {crDefault, Qt::ArrowCursor},
    {crNone, Qt::BlankCursor},
    {crArrow, Qt::ArrowCursor},
    {crCross, Qt::CrossCursor},
    {crIBeam, Qt::IBeamCursor},
    {crSizeNESW, Qt::SizeBDiagCursor},
    {crSizeNS, Qt::SizeVerCursor},
    {crSizeNWSE, Qt::SizeFDiagCursor},
    {crSizeWE, Qt::SizeHorCursor},
    {crUpArrow, Qt::UpArrowCursor},
    {crHourGlass, Qt::WaitCursor},
    {crDrag, Qt::DragMoveCursor},
    {crNoDrop, Qt::ForbiddenCursor},
    {crHSplit, Qt::SplitHCursor},
    {crVSplit, Qt::SplitVCursor},
    {crMultiDrag, Qt::DragCopyCursor},
    {crSQLWait, Qt::BusyCursor},
    {crNo, Qt::ForbiddenCursor},
    {crAppStart, Qt::BusyCursor},
    {crHelp, Qt::WhatsThisCursor},
    {crHandPoint, Qt::PointingHandCursor},
    {crSizeAll, Qt::SizeAllCursor},
};

// The unit's state, on the main thread: one stock handle per Qt shape (made at first use and
// never freed), the handle of each cursor number, and the cursor forced on the whole screen.
struct TEtatCurseurs {
    std::array<HCURSOR, Qt::LastCursor + 1> Stocks{};
    std::map<TCursor, HCURSOR> Numeros;
    std::map<TCursor, std::function<HCURSOR()>> Differes;
    TCursor Ecran = crDefault;

    // This calls the member Stock, not the free function: that one goes through Etat(), whose
    // static object is still being built, and re-entering its initialisation is undefined.
    TEtatCurseurs() {
        for (const TCurseurStock& s : kStocks)
            Numeros[s.Numero] = Stock(s.Forme);
    }
    HCURSOR Stock(Qt::CursorShape AForme) {
        HCURSOR& h = Stocks[static_cast<size_t>(AForme)];
        if (!h) h = Curseurs::Ajouter(std::make_shared<TCurseur>(TCurseur{QCursor(AForme), true}));
        return h;
    }
};

TEtatCurseurs& Etat() {
    static TEtatCurseurs etat;
    return etat;
}

HCURSOR Stock(Qt::CursorShape AForme) {
    return Etat().Stock(AForme);
}

std::map<TCursor, HCURSOR>& Table() {
    return Etat().Numeros;
}

uint16_t Lire16(const std::string& AOctets, size_t APosition) {
    return plateforme::LireLE16(AOctets.data() + APosition);
}
uint32_t Lire32(const std::string& AOctets, size_t APosition) {
    return plateforme::LireLE32(AOctets.data() + APosition);
}

} // namespace

// Goes straight to the shapes, past the number table: giving crArrow another handle does not
// change what IDC_ARROW returns.
HCURSOR LoadCursor(plateforme::THandleModule AInstance, uint16_t AIdentifiant) {
    if (AInstance != 0) return nullptr;
    switch (AIdentifiant) {
    case IDC_ARROW:
        return Stock(Qt::ArrowCursor);
    case IDC_IBEAM:
        return Stock(Qt::IBeamCursor);
    case IDC_WAIT:
        return Stock(Qt::WaitCursor);
    case IDC_CROSS:
        return Stock(Qt::CrossCursor);
    case IDC_UPARROW:
        return Stock(Qt::UpArrowCursor);
    case IDC_SIZENWSE:
        return Stock(Qt::SizeFDiagCursor);
    case IDC_SIZENESW:
        return Stock(Qt::SizeBDiagCursor);
    case IDC_SIZEWE:
        return Stock(Qt::SizeHorCursor);
    case IDC_SIZENS:
        return Stock(Qt::SizeVerCursor);
    case IDC_SIZEALL:
        return Stock(Qt::SizeAllCursor);
    case IDC_NO:
        return Stock(Qt::ForbiddenCursor);
    case IDC_HAND:
        return Stock(Qt::PointingHandCursor);
    case IDC_APPSTARTING:
        return Stock(Qt::BusyCursor);
    case IDC_HELP:
        return Stock(Qt::WhatsThisCursor);
    default:
        return nullptr;
    }
}

HCURSOR LoadCursor(plateforme::THandleModule AInstance, std::u16string_view ANom) {
    std::string octets;
    if (!plateforme::LireRessource(AInstance, ANom, RT_CURSOR, octets)) return nullptr;
    return plateforme::CurseurDepuisOctets(octets);
}

// Clears the handle from the number table before releasing it, so no number is left with a dead
// one. Several numbers may hold the same handle, hence the walk over the whole table.
bool DestroyCursor(HCURSOR ACurseur) {
    const std::shared_ptr<TCurseur> curseur = Curseurs::Trouver(ACurseur);
    if (!curseur || curseur->Stock) return false;
    for (auto& [numero, h] : Table()) {
        if (h == ACurseur) h = nullptr;
    }
    std::erase_if(Table(), [](const auto& AEntree) { return AEntree.second == nullptr; });
    if (!Table().count(crDefault)) Table()[crDefault] = Stock(Qt::ArrowCursor);
    Curseurs::Retirer(ACurseur);
    return true;
}

namespace plateforme {

HCURSOR CurseurDepuisOctets(const std::string& AOctets) {
    // The directory: reserved 0, type 2 (cursor), the count; then 16 bytes per image.
    if (AOctets.size() < 6 || Lire16(AOctets, 0) != 0 || Lire16(AOctets, 2) != 2) return nullptr;
    const size_t nombre = Lire16(AOctets, 4);
    // One image needs 6 + 16 = 22 bytes, which covers the furthest read below, 4 bytes at 18. Only
    // the first entry, at offset 6, is read: hot spot at 10 and 12, data size at 14, data offset
    // at 18.
    if (nombre == 0 || AOctets.size() < 6 + 16 * nombre) return nullptr;
    const int32_t xPoint = Lire16(AOctets, 10);
    const int32_t yPoint = Lire16(AOctets, 12);
    const uint64_t taille = Lire32(AOctets, 14);
    const uint64_t debut = Lire32(AOctets, 18);
    // Testing debut first keeps the subtraction from wrapping. In a 100-byte file with debut 22, a
    // taille of 78 passes and 79 is refused.
    if (taille == 0 || debut > AOctets.size() || taille > AOctets.size() - debut) return nullptr;
    if (!qGuiApp) return nullptr; // a pixmap needs the GUI application
    QImage image = QImage::fromData(reinterpret_cast<const uchar*>(AOctets.data()),
                                    static_cast<int>(AOctets.size()), "ICO");
    if (image.isNull()) {
        // An image stored as PNG inside the file.
        image = QImage::fromData(reinterpret_cast<const uchar*>(AOctets.data() + debut),
                                 static_cast<int>(taille));
    }
    if (image.isNull()) return nullptr;
    return Curseurs::Ajouter(
        std::make_shared<TCurseur>(TCurseur{QCursor(QPixmap::fromImage(image), xPoint, yPoint),
                                            false, xPoint, yPoint, image.width(), image.height()}));
}

bool CurseurValide(HCURSOR ACurseur) {
    return Curseurs::Contient(ACurseur);
}

bool InfosCurseur(HCURSOR ACurseur, int32_t& AXPoint, int32_t& AYPoint, int32_t& ALargeur,
                  int32_t& AHauteur) {
    const std::shared_ptr<TCurseur> curseur = Curseurs::Trouver(ACurseur);
    if (!curseur) return false;
    AXPoint = curseur->XPoint;
    AYPoint = curseur->YPoint;
    ALargeur = curseur->Largeur;
    AHauteur = curseur->Hauteur;
    return true;
}

HCURSOR CurseurDuNumero(TCursor ANumero) {
    auto& differes = Etat().Differes;
    if (auto d = differes.find(ANumero); d != differes.end()) {
        // The maker is moved out and erased before it runs, so one that asks for its own number
        // gets the present entry instead of calling itself again. If it returns null, the number
        // loses its entry and the lookup gives crDefault's handle.
        const std::function<HCURSOR()> fabrique = std::move(d->second);
        differes.erase(d);
        DefinirCurseurDuNumero(ANumero, fabrique());
    }
    auto& table = Table();
    auto it = table.find(ANumero);
    return it != table.end() ? it->second : table[crDefault];
}

void DefinirCurseurDuNumero(TCursor ANumero, HCURSOR ACurseur) {
    // A handle that is no live cursor's is refused: the number keeps its entry.
    if (ACurseur && !CurseurValide(ACurseur)) return;
    // A refused handle has already returned, leaving a waiting maker in place. Without this line
    // the maker would overwrite the new choice at the next lookup.
    Etat().Differes.erase(ANumero);
    auto& table = Table();
    auto it = table.find(ANumero);
    if (it != table.end()) {
        HCURSOR ancien = it->second;
        table.erase(it);
        // Giving a number the handle it already has must not destroy it. Otherwise the old cursor
        // goes, along with the entries of other numbers that shared it; DestroyCursor refuses a
        // stock handle, which lives on.
        if (ancien != ACurseur) DestroyCursor(ancien);
    }
    if (ACurseur) table[ANumero] = ACurseur;
    if (!table.count(crDefault)) table[crDefault] = Stock(Qt::ArrowCursor);
}

void DefinirCurseurDuNumeroDiffere(TCursor ANumero, std::function<HCURSOR()> AFabrique) {
    // An empty function is ignored, since calling it later would throw; a second maker replaces
    // the first.
    if (AFabrique) Etat().Differes[ANumero] = std::move(AFabrique);
}

// The table keeps the cursor while its handle lives: the reference outlasts the lookup.
const QCursor& CurseurQt(HCURSOR ACurseur) {
    const std::shared_ptr<TCurseur> curseur = Curseurs::Trouver(ACurseur);
    if (curseur) return curseur->Curseur;
    return Curseurs::Trouver(Stock(Qt::ArrowCursor))->Curseur;
}

void AppliquerCurseur(QWidget* AFenetre, TCursor ANumero) {
    // The widget keeps the cursor given here, so a later change of the number's handle shows only
    // after another call.
    if (AFenetre) AFenetre->setCursor(CurseurQt(CurseurDuNumero(ANumero)));
}

void DefinirCurseurEcran(TCursor ANumero) {
    TCursor& ecran = Etat().Ecran;
    if (ANumero == ecran) return;
    const TCursor ancien = ecran;
    ecran = ANumero;
    if (!qGuiApp) return;
    // Qt stacks override cursors, and this code keeps at most one of its own there: crDefault to
    // crHourGlass pushes, crHourGlass to crSQLWait replaces the top, and back to crDefault pops.
    // The early return above stops the same number being pushed twice.
    if (ANumero == crDefault) {
        QGuiApplication::restoreOverrideCursor();
    } else if (ancien == crDefault) {
        QGuiApplication::setOverrideCursor(CurseurQt(CurseurDuNumero(ANumero)));
    } else {
        QGuiApplication::changeOverrideCursor(CurseurQt(CurseurDuNumero(ANumero)));
    }
}

TCursor CurseurEcran() {
    return Etat().Ecran;
}

} // namespace plateforme
