/*
 * Reads switches and their values from the process command line, and makes execution contexts
 * identified by them. Every reading goes through ParamCount and ParamStr, which hide whatever
 * follows a "--" argument; the count is kept in one process-wide atomic. When no identifier is
 * given, one can be derived from the program's path, so that runs from the same path share it.
 */
#include "foundation/declarations/LigneDeCommande.h"

#include "foundation/system/Hachage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Guid.h"
#include "platform/system/ParametresProcessus.h"

#include <atomic>
#include <cstring>

KT_CHAINE_RESSOURCE(RS_ContexteExecutionAbsent,
                    u"ATTENTION !!! L'application a été lancée sans les paramètres d'éxécution !");

namespace {

// The process-wide count, -1 until counted. Atomic only so that threads reading the
// command line at once do not race; a count of 0 is recounted on every call.
std::atomic<int32_t> gNombreParametres{-1};

// The size test comes first, so an empty argument is never indexed. The match is whole and
// case-sensitive: "-id" answers to "id", "-idx" and "-ID" do not.
bool EstOptionDe(const String& AParametre, Char APrefixe, const String& aCommutateur) {
    return AParametre.size() == aCommutateur.size() + 1 && AParametre[0] == APrefixe &&
           AParametre.compare(1, String::npos, aCommutateur) == 0;
}

// Upper case with the invariant locale: simple one-to-one mapping of each UTF-16 unit,
// as the platform's invariant mapping does (no "ß" to "SS"), for the letters of Latin
// scripts that paths hold.
String MajusculesInvariantes(String ATexte) {
    for (Char& c : ATexte) {
        // 0xF7 is the division sign, not a letter: "é" (0xE9) becomes 0xC9, but 0xF7 must stay.
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            c = static_cast<Char>(c - 0x20);
        else if (c == 0xFF)
            c = 0x178;
        else if (c >= 0x100 && c <= 0x17F) {
            // Latin Extended-A pairs each capital with the next unit: capitals are odd in
            // 0x139-0x148 and 0x179-0x17E, even elsewhere; a few letters have no pair.
            const bool impairePetite = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
            // Without this exclusion 0x131, 0x149 and 0x17F, being odd, would turn into the unit
            // before them, which is not their capital.
            if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) continue;
            // 0x101 is odd outside the two ranges and gives 0x100; 0x13A is even inside one and
            // gives 0x139. Capitals fail the test and stay.
            if (impairePetite ? (c % 2 == 0) : (c % 2 == 1)) c = static_cast<Char>(c - 1);
        }
    }
    return ATexte;
}

} // namespace

// For the arguments "a -- b" the platform counts 3, "--" is found at 2 and the result is 1.
// Threads that count at the same time store the same number, so relaxed ordering is enough.
int32_t TLigneDeCommande::ParamCount() {
    const int32_t connu = gNombreParametres.load(std::memory_order_relaxed);
    if (connu > 0) return connu;
    const int32_t total = plateforme::ParamCount();
    int32_t nombre = total;
    for (int32_t i = 1; i <= total; ++i)
        if (plateforme::ParamStr(i) == u"--") {
            nombre = i - 1;
            break;
        }
    gNombreParametres.store(nombre, std::memory_order_relaxed);
    return nombre;
}

String TLigneDeCommande::ParamStr(int32_t AIndex) {
    // Keeps arguments from "--" onwards out of reach, and lets callers ask for one index past the
    // end.
    if (AIndex > ParamCount()) return String();
    return plateforme::ParamStr(AIndex);
}

bool TLigneDeCommande::IemeParametreEst(int32_t AIndex, const String& aCommutateur) {
    const String parametre = ParamStr(AIndex);
    return EstOptionDe(parametre, u'-', aCommutateur) || EstOptionDe(parametre, u'/', aCommutateur);
}

bool TLigneDeCommande::ParametrePresent(const String& aCommutateur) {
    const int32_t nombre = ParamCount();
    for (int32_t i = 0; i <= nombre; ++i)
        if (IemeParametreEst(i, aCommutateur)) return true;
    return false;
}

// Only the first occurrence of the switch counts. When it is the last argument, the result is true
// with an empty value; when another option follows, the result is false but aValeur already holds
// that option.
bool TLigneDeCommande::ValeurParam(const String& aCommutateur, String& aValeur) {
    const int32_t nombre = ParamCount();
    for (int32_t i = 0; i <= nombre; ++i)
        if (IemeParametreEst(i, aCommutateur)) {
            aValeur = ParamStr(i + 1);
            return !ParametreEstUneOption(aValeur);
        }
    return false;
}

// A value that starts with a slash or a dash, such as "-5", is taken for an option.
bool TLigneDeCommande::ParametreEstUneOption(const String& AParam) {
    return !AParam.empty() && (AParam[0] == u'/' || AParam[0] == u'-');
}

void TLigneDeCommande::OublierNombreParametres() {
    gNombreParametres.store(-1, std::memory_order_relaxed);
}

KT_DEFINIR_CLASSE(TContexteExecution, TObjetInterfacable, IContexteExecution)

TContexteExecution::TContexteExecution(bool AIndicateur, const String& AIdentifiant)
    : TObjetInterfacable(true), FIndicateur(AIndicateur), FIdentifiant(AIdentifiant) {}

String TContexteExecution::GetIdentifiant() {
    return FIdentifiant;
}

String TContexteExecution::GetInformation() {
    return FInformation;
}

void TContexteExecution::SetInformation(const String& AInformation) {
    FInformation = AInformation;
}

bool TContexteExecution::GetIndicateur() {
    return FIndicateur;
}

namespace LigneDeCommande {

// The sources are tried in order: a non-empty AIdentifiant, the switch's value, the default, then
// absence. The default comes before AccepterAbsence, so null is returned only when
// AvecIdentifiantParDefaut is false.
Ref<IContexteExecution> FabriquerContexteExecution(const String& aCommutateur, bool AIndicateur,
                                                   const std::optional<String>& AIdentifiant,
                                                   bool AvecIdentifiantParDefaut,
                                                   bool AccepterAbsence) {
    String identifiant;
    if (AIdentifiant && !AIdentifiant->empty())
        identifiant = *AIdentifiant;
    else if (String valeur; TLigneDeCommande::ValeurParam(aCommutateur, valeur))
        identifiant = valeur;
    else if (AvecIdentifiantParDefaut)
        identifiant = IdentifiantContexteParDefaut();
    else if (AccepterAbsence)
        return nullptr;
    else
        throw Exception(RS_ContexteExecutionAbsent);
    return Ref<IContexteExecution>(Creer<TContexteExecution>(AIndicateur, identifiant));
}

// Upper-casing first makes the identifier independent of the letter case of the path. Any change
// to that mapping or to the hash changes the identifiers obtained.
String IdentifiantContexteParDefaut() {
    const std::vector<uint8_t> md5 =
        Hachage::Md5Chaine(MajusculesInvariantes(TLigneDeCommande::ParamStr(0)));
    TGUID guid;
    static_assert(sizeof guid == 16);
    // The 16 bytes of the MD5 are copied as they stand, so the text follows the GUID's memory
    // layout, not the usual hexadecimal order of the hash.
    std::memcpy(&guid, md5.data(), sizeof guid);
    return GUIDToString(guid);
}

} // namespace LigneDeCommande
