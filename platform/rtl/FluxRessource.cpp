/*
 * Keeps a process-wide table of byte blocks under a name and a type, and builds memory streams
 * that hold a copy of one block. Registering stores the pointer and the size, not the bytes. The
 * first stream constructor looks the pair up under the table's mutex and copies the block after
 * releasing it; the second takes its bytes from a module. Both raise EResNotFound when nothing is
 * found.
 */
#include "platform/rtl/FluxRessource.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/ModulesRessources.h"

#include <cstring>
#include <map>
#include <mutex>
#include <utility>

KT_DEFINIR_CLASSE(EResNotFound, Exception)
KT_DEFINIR_CLASSE(TResourceStream, TMemoryStream)

const Char* const RT_RCDATA = u"RCDATA";
const Char* const RT_BITMAP = u"BITMAP";
const Char* const RT_HTML = u"HTML";

namespace plateforme {

KT_CHAINE_RESSOURCE(RS_RessourceNonTrouvee, u"Ressource %s non trouvée");

namespace {

struct TRessource {
    const uint8_t* Octets;
    size_t Taille;
};

using TCle = std::pair<String, String>;

// A static local to a function is built on the first call, so a unit that registers data from its
// own static initialiser finds the mutex ready whatever the order of initialisation; the table
// below works the same way.
std::mutex& Verrou() {
    static std::mutex m;
    return m;
}

std::map<TCle, TRessource>& Table() {
    static std::map<TCle, TRessource> t;
    return t;
}

TCle Cle(const String& nom, const String& type) {
    return {MajusculesAscii(nom), MajusculesAscii(type)};
}

} // namespace

void EnregistrerRessource(const String& ANom, const String& AType, const uint8_t* AOctets,
                          size_t ATaille) {
    std::lock_guard<std::mutex> garde(Verrou());
    Table()[Cle(ANom, AType)] = {AOctets, ATaille};
}

void RetirerRessource(const String& ANom, const String& AType) {
    std::lock_guard<std::mutex> garde(Verrou());
    Table().erase(Cle(ANom, AType));
}

} // namespace plateforme

TResourceStream::TResourceStream(const String& ANom, const String& AType) {
    plateforme::TRessource r{nullptr, 0};
    bool trouvee = false;
    {
        std::lock_guard<std::mutex> garde(plateforme::Verrou());
        auto& table = plateforme::Table();
        const auto it = table.find(plateforme::Cle(ANom, AType));
        if (it != table.end()) {
            r = it->second;
            trouvee = true;
        }
    }
    // Raised outside the lock: reading the message may build the translation dictionary,
    // which reads resources.
    if (!trouvee) throw EResNotFound(Format(plateforme::RS_RessourceNonTrouvee, {ANom}));
    if (r.Taille > 0) {
        // The base class is named because this class's own Write stores nothing; the seek undoes
        // the move to the end that writing causes.
        TMemoryStream::Write(r.Octets, static_cast<int64_t>(r.Taille));
        Seek(0, soBeginning);
    }
}

TResourceStream::TResourceStream(plateforme::THandleModule AInstance, const String& ANom,
                                 const String& AType) {
    std::string octets;
    if (!plateforme::LireRessource(AInstance, ANom, AType, octets))
        throw EResNotFound(Format(plateforme::RS_RessourceNonTrouvee, {ANom}));
    if (!octets.empty()) {
        TMemoryStream::Write(octets.data(), static_cast<int64_t>(octets.size()));
        Seek(0, soBeginning);
    }
}

int64_t TResourceStream::Write(const void*, int64_t) {
    return 0;
}
