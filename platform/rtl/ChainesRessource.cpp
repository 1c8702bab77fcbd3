/*
 * Holds the program's resource strings in one table and turns each constant into text. A constant
 * gets its identifier on its first Id() call, under the table's mutex; Texte() then hands that
 * identifier to the installed loader, or copies the built-in text when there is none.
 * ChargerChaineModule reads the same table from an identifier, and TexteDrcProgramme writes it all
 * out as a script.
 */
#include "platform/rtl/ChainesRessource.h"

#include "platform/rtl/Hexadecimal.h"

#include <mutex>
#include <unordered_set>
#include <vector>

namespace {

// The program's string table, in registration order: identifier = first + position.
struct TTableChaines {
    std::mutex Verrou;
    // Append-only and not owning: an identifier encodes a position, so removing or reordering
    // entries would make identifiers already given name other strings.
    std::vector<const TChaineRessource*> Chaines;
};

// Built on first use, because constants in other source files register during static
// initialisation, in an order the language leaves open between files.
TTableChaines& Table() {
    static TTableChaines table;
    return table;
}

std::atomic<plateforme::TChargeurChaineRessource> gChargeur{nullptr};

// Texts handed out as views stay for the rest of the process: the set's nodes never move.
const String& Interner(String ATexte) {
    static std::mutex verrou;
    static std::unordered_set<String> textes;
    std::lock_guard garde(verrou);
    // insert gives back the existing node when the text is already there, so memory grows with
    // distinct texts, not with reads.
    return *textes.insert(std::move(ATexte)).first;
}

String NomUnite(const char* AFichier) {
    std::string_view chemin(AFichier);
    if (const auto barre = chemin.find_last_of("/\\"); barre != std::string_view::npos)
        chemin.remove_prefix(barre + 1);
    // Cuts at the first dot: "src/Unite.Partie.cpp" gives "Unite".
    if (const auto point = chemin.find('.'); point != std::string_view::npos)
        chemin = chemin.substr(0, point);
    return plateforme::DeUtf8(chemin);
}

void AjouterEchappe(std::string& ASortie, std::u16string_view ATexte) {
    for (const Char c : ATexte) {
        switch (c) {
        case u'\r':
            ASortie += "\\r";
            break;
        case u'\n':
            ASortie += "\\n";
            break;
        case u'\t':
            ASortie += "\\t";
            break;
        case u'"':
            ASortie += "\\\"";
            break;
        case u'\\':
            ASortie += "\\\\";
            break;
        default:
            if (c >= 0x20 && c < 0x7F) {
                ASortie += static_cast<char>(c);
            } else {
                // Works unit by unit, so a surrogate pair comes out as two escapes.
                ASortie += "\\x" + plateforme::EntierEnHexaAscii(c, 4, false);
            }
        }
    }
}

// Any address inside the program stands for its instance handle.
const int kAncreProgramme = 0;

} // namespace

String TChaineRessource::Texte() const {
    const uint32_t id = Id();
    const auto chargeur = gChargeur.load(std::memory_order_acquire);
    if (chargeur == nullptr || id == 0) return String(FTexte);
    // Called without the table's mutex, so a loader may itself call ChargerChaineModule, which
    // locks it.
    return chargeur(plateforme::HandleProgramme(), id);
}

TChaineRessource::operator std::u16string_view() const {
    // Texte() returns a temporary; a view straight onto it would dangle.
    return Interner(Texte());
}

String TChaineRessource::Cle() const {
    return NomUnite(FFichier) + u"_" + plateforme::DeUtf8(FNom);
}

uint32_t TChaineRessource::Id() const {
    uint32_t id = FId.load(std::memory_order_acquire);
    if (id != 0) return id;
    auto& table = Table();
    std::lock_guard garde(table.Verrou);
    // Read again under the lock: another thread may have registered this string since the first
    // read.
    id = FId.load(std::memory_order_relaxed);
    if (id != 0) return id;
    // The first string gets 63184, the third 63186; 2352 fit. Beyond that 0 is returned and FId
    // stays 0.
    const uint32_t suivant =
        plateforme::kPremierIdChaineRessource + static_cast<uint32_t>(table.Chaines.size());
    // Past the last identifier a string keeps its French text only.
    if (suivant > plateforme::kDernierIdChaineRessource) return 0;
    // Entry first, identifier second: whoever reads a non-zero FId without the lock can count on
    // the entry being there.
    table.Chaines.push_back(this);
    FId.store(suivant, std::memory_order_release);
    return suivant;
}

String operator+(const TChaineRessource& A, const String& B) {
    return A.Texte() + B;
}

String operator+(const String& A, const TChaineRessource& B) {
    return A + B.Texte();
}

String operator+(const TChaineRessource& A, const Char* B) {
    return A.Texte() + B;
}

String operator+(const Char* A, const TChaineRessource& B) {
    return A + B.Texte();
}

String operator+(const TChaineRessource& A, Char B) {
    return A.Texte() + B;
}

String operator+(const TChaineRessource& A, const TChaineRessource& B) {
    return A.Texte() + B.Texte();
}

// Compares the loader's text, so the result can change with the language in use.
bool operator==(const TChaineRessource& A, std::u16string_view B) {
    return A.Texte() == B;
}

namespace plateforme {

TChargeurChaineRessource DefinirChargeurChaineRessource(TChargeurChaineRessource AChargeur) {
    return gChargeur.exchange(AChargeur, std::memory_order_acq_rel);
}

THandleModule HandleProgramme() {
    return reinterpret_cast<THandleModule>(&kAncreProgramme);
}

String ChargerChaineModule(THandleModule AModule, uint32_t AId) {
    // Rejecting small identifiers here keeps the unsigned subtraction below from wrapping.
    if (AModule != HandleProgramme() || AId < kPremierIdChaineRessource) return String();
    auto& table = Table();
    std::lock_guard garde(table.Verrou);
    const size_t position = AId - kPremierIdChaineRessource;
    if (position >= table.Chaines.size()) return String();
    return String(table.Chaines[position]->TexteParDefaut());
}

std::string TexteDrcProgramme() {
    std::vector<const TChaineRessource*> chaines;
    {
        auto& table = Table();
        std::lock_guard garde(table.Verrou);
        // Copies the pointers so the mutex is not held while the text is built.
        chaines = table.Chaines;
    }
    std::string texte = "/* Resource strings of the program: key, identifier, French text. */\r\n";
    for (const TChaineRessource* chaine : chaines)
        texte += "#define " + EnUtf8(chaine->Cle()) + " " + std::to_string(chaine->Id()) + "\r\n";
    texte += "STRINGTABLE\r\nBEGIN\r\n";
    for (const TChaineRessource* chaine : chaines) {
        texte += "\t" + EnUtf8(chaine->Cle()) + ",\tL\"";
        // Takes the built-in text, not Texte(), so an installed loader has no effect on the
        // output.
        AjouterEchappe(texte, chaine->TexteParDefaut());
        texte += "\"\r\n";
    }
    texte += "END\r\n";
    return texte;
}

} // namespace plateforme
