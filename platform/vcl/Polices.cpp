#include "platform/vcl/Polices.h"

#include "platform/rtl/TableHandles.h"
#include "platform/vcl/ChainesQt.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

using plateforme::DeQString;
using plateforme::VersQString;

namespace {

struct TSubstitution {
    const char16_t* Windows;
    const char16_t* Debian;
};

// Compared without regard to case, as the font mapper does.
constexpr TSubstitution Substitutions[] = {
    {u"Arial", u"Liberation Sans"},
    {u"Courier New", u"Liberation Mono"},
    {u"Times New Roman", u"Liberation Serif"},
    {u"Calibri", u"Carlito"},
    {u"Segoe UI Emoji", u"DejaVu Sans"}, // its emoji come from the fallback font
};

constexpr const char16_t* FamilleDeSecours = u"DejaVu Sans";

// fonts-wine puts its families in wine's own folder, which fontconfig does not read.
constexpr const char* PolicesWine[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
    "/usr/share/wine/fonts/small_fonts.ttf",
};

// Process-wide on purpose: Qt's font database is the process's; its files under the lock.
struct TEtatPolices {
    std::mutex Verrou;
    std::once_flag Preparation;
    std::atomic<uint64_t> Generation{1};
    std::map<QString, int> FichiersPrives; // file → Qt's application font id
};

TEtatPolices& Etat() {
    static TEtatPolices etat;
    return etat;
}

// Fonts added from memory, by handle of the platform's handle table: a removed font's
// handle is refused for ever.
struct TPolicePrivee {
    int Id; // Qt's application font id
};
using PolicesPrivees =
    plateforme::THandlesDe<TPolicePrivee, plateforme::GenreHandle::PolicePrivee, HANDLE>;

bool FamilleDisponible(const QString& AFamille) {
    return QFontDatabase::hasFamily(AFamille);
}

} // namespace

namespace plateforme {

void PreparerPolices() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    std::call_once(Etat().Preparation, [] {
        for (const char* chemin : PolicesWine)
            QFontDatabase::addApplicationFont(chemin);
        for (const TSubstitution& s : Substitutions)
            QFont::insertSubstitution(VersQString(s.Windows), VersQString(s.Debian));
        Etat().Generation.fetch_add(1);
    });
}

String FamilleSubstituee(const String& AFamille) {
    PreparerPolices();
    const QString demandee = VersQString(AFamille);
    for (const TSubstitution& s : Substitutions) {
        if (demandee.compare(VersQString(s.Windows), Qt::CaseInsensitive) == 0) {
            const QString debian = VersQString(s.Debian);
            if (FamilleDisponible(debian)) return s.Debian;
            break;
        }
    }
    if (!demandee.isEmpty() && FamilleDisponible(demandee)) {
        // The database's own spelling, so that caches keyed by family agree.
        for (const QString& f : QFontDatabase::families())
            if (f.compare(demandee, Qt::CaseInsensitive) == 0) return DeQString(f);
        return AFamille;
    }
    return FamilleDeSecours;
}

uint64_t GenerationPolices() {
    return Etat().Generation.load();
}

} // namespace plateforme

HANDLE AddFontMemResourceEx(const void* AOctets, DWORD ATaille, void* /*AReserve*/,
                            DWORD* APolicesInstallees) {
    if (APolicesInstallees) *APolicesInstallees = 0;
    if (!AOctets || ATaille == 0) return nullptr;
    plateforme::PreparerPolices();
    const int id = QFontDatabase::addApplicationFontFromData(
        QByteArray(static_cast<const char*>(AOctets), static_cast<qsizetype>(ATaille)));
    if (id < 0) return nullptr;
    if (APolicesInstallees)
        *APolicesInstallees = static_cast<DWORD>(QFontDatabase::applicationFontFamilies(id).size());
    const HANDLE handle =
        PolicesPrivees::Ajouter(std::make_shared<TPolicePrivee>(TPolicePrivee{id}));
    if (!handle) {
        // Every slot of the kind taken: the font would have no handle to remove it by.
        QFontDatabase::removeApplicationFont(id);
        return nullptr;
    }
    Etat().Generation.fetch_add(1);
    return handle;
}

bool RemoveFontMemResourceEx(HANDLE AHandle) {
    const std::shared_ptr<TPolicePrivee> police = PolicesPrivees::Retirer(AHandle);
    if (!police) return false;
    QFontDatabase::removeApplicationFont(police->Id);
    Etat().Generation.fetch_add(1);
    return true;
}

int AddFontResourceEx(const String& AFichier, DWORD AFlags, void* /*AReserve*/) {
    if (!(AFlags & FR_PRIVATE) || AFichier.empty()) return 0;
    plateforme::PreparerPolices();
    const QString chemin = VersQString(AFichier);
    {
        std::lock_guard<std::mutex> verrou(Etat().Verrou);
        auto it = Etat().FichiersPrives.find(chemin);
        if (it != Etat().FichiersPrives.end())
            return static_cast<int>(QFontDatabase::applicationFontFamilies(it->second).size());
    }
    const int id = QFontDatabase::addApplicationFont(chemin);
    if (id < 0) return 0;
    {
        std::lock_guard<std::mutex> verrou(Etat().Verrou);
        Etat().FichiersPrives[chemin] = id;
    }
    Etat().Generation.fetch_add(1);
    return static_cast<int>(QFontDatabase::applicationFontFamilies(id).size());
}

bool RemoveFontResourceEx(const String& AFichier, DWORD /*AFlags*/, void* /*AReserve*/) {
    int id = -1;
    {
        std::lock_guard<std::mutex> verrou(Etat().Verrou);
        auto it = Etat().FichiersPrives.find(VersQString(AFichier));
        if (it == Etat().FichiersPrives.end()) return false;
        id = it->second;
        Etat().FichiersPrives.erase(it);
    }
    QFontDatabase::removeApplicationFont(id);
    Etat().Generation.fetch_add(1);
    return true;
}
