/*
 * Judges a password against a policy without changing it or keeping any state. A first barrier,
 * independent of the policy, refuses texts that are too long or hold half a surrogate pair. The
 * policy check then turns the options into a set of required character kinds, scans the password
 * for the kinds present, and reports the difference along with the length and forbidden-string
 * results. Lengths are compared in code points throughout, so both checks share one counting
 * routine.
 */
#include "sessions/passwords/UtilitaireMotDePasse.h"

#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"

namespace UtilitaireMotDePasse {
KT_CHAINE_RESSOURCE(RS_MotDePasseTropLong_D, u"Le mot de passe ne doit pas dépasser %d caractères");
KT_CHAINE_RESSOURCE(RS_MotDePasseCaractereInvalide,
                    u"Le mot de passe ne doit pas contenir de caractère non valide");
} // namespace UtilitaireMotDePasse

using UtilitaireMotDePasse::TailleMaxMotDePasse;

namespace {

bool EstChiffre(Char AC) {
    return AC >= u'0' && AC <= u'9';
}

// The case mix adds two kinds at once, so a password holding only one case still leaves the other
// in the missing set.
TypesPwdChar TypesDemandes(TypeOptionsGenerationMotDePasse AOptions) {
    TypesPwdChar r;
    if (AOptions.Contient(OGMDP_AvecAuMoinsUnChiffre)) r.Inclure(tcNum);
    if (AOptions.Contient(OGMDP_AvecAuMoinsUneLettre)) r.Inclure(tcLet);
    if (AOptions.Contient(OGMDP_AvecAuMoinsUnCaractereSpecial)) r.Inclure(tcSpe);
    if (AOptions.Contient(OGMDP_AvecMelangeMinusculeMajuscule)) r.Inclure(tcMin).Inclure(tcMaj);
    return r;
}

bool ContientChaineInterdite(const String& AMotDePasse, const std::vector<String>& AChaines) {
    // Leaves before the lower-case copy of the password is made.
    if (AChaines.empty()) return false;
    // The lower-case copy of the password is wiped before it is dropped.
    String motDePasse = plateforme::MinusculesUtilisateur(AMotDePasse);
    bool trouvee = false;
    for (const String& chaine : AChaines) {
        const std::u16string_view rognee = Trim(chaine);
        // An empty string is found at position 0 of any text, so without this skip a blank entry
        // would refuse every password.
        if (rognee.empty()) continue;
        // Both sides are lowered: " Admin " becomes "admin" and is found in "MyADMIN1".
        if (motDePasse.find(plateforme::MinusculesUtilisateur(rognee)) != String::npos) {
            trouvee = true;
            break;
        }
    }
    // A match leaves the loop by break rather than return, so that this wipe is reached on both
    // outcomes.
    OffuscationMemoire::Effacer(motDePasse);
    return trouvee;
}

} // namespace

TypesPwdChar TUtilitaireMotDePasse::TypesPresents(const String& ATexte) {
    TypesPwdChar r;
    for (Char c : ATexte) {
        // Only the ASCII digits count as tcNum; a character that is neither one of them nor a
        // letter falls through to tcSpe.
        if (EstChiffre(c)) {
            r.Inclure(tcNum);
        } else if (plateforme::EstLettre(c)) {
            // A cased letter adds two kinds: "aB3-" gives tcLet, tcMin, tcMaj, tcNum and tcSpe.
            r.Inclure(tcLet);
            // A letter without case (Lo) is neither.
            if (plateforme::MajusculeCaractere(c) != c) r.Inclure(tcMin);
            if (plateforme::MinusculeCaractere(c) != c) r.Inclure(tcMaj);
        } else {
            r.Inclure(tcSpe);
        }
    }
    return r;
}

size_t TUtilitaireMotDePasse::NombreCaracteres(std::u16string_view ATexte) {
    size_t n = 0;
    // A pair advances the index twice but the count once: "a" followed by one pair is 3 units and
    // gives 2.
    for (size_t i = 0; i < ATexte.size(); ++i, ++n)
        if (plateforme::EstSurrogateHaut(ATexte[i]) && i + 1 < ATexte.size() &&
            plateforme::EstSurrogateBas(ATexte[i + 1]))
            ++i;
    return n;
}

namespace {
// A character takes at most two units: beyond twice the bound, no need to count.
bool TropLong(std::u16string_view AMotDePasse) {
    // Only 257 to 512 units need counting: 300 units made of 150 pairs pass, 257 plain letters do
    // not.
    return AMotDePasse.size() > TailleMaxMotDePasse &&
           (AMotDePasse.size() > 2 * TailleMaxMotDePasse ||
            TUtilitaireMotDePasse::NombreCaracteres(AMotDePasse) > TailleMaxMotDePasse);
}
} // namespace

String TUtilitaireMotDePasse::DefautSaisie(std::u16string_view AMotDePasse) {
    if (TropLong(AMotDePasse))
        return Format(UtilitaireMotDePasse::RS_MotDePasseTropLong_D,
                      {static_cast<int32_t>(TailleMaxMotDePasse)});
    // Tested after the length, so a text with both defects gets the length message.
    if (ContientDemiPaire(AMotDePasse)) return UtilitaireMotDePasse::RS_MotDePasseCaractereInvalide;
    return String();
}

bool TUtilitaireMotDePasse::ContientDemiPaire(std::u16string_view ATexte) {
    for (size_t i = 0; i < ATexte.size(); ++i) {
        const Char c = ATexte[i];
        if (plateforme::EstSurrogateHaut(c) && i + 1 < ATexte.size() &&
            plateforme::EstSurrogateBas(ATexte[i + 1])) {
            // Steps over the low half too; otherwise the next turn would take it for a lone one.
            ++i;
        } else if (plateforme::EstSurrogateHaut(c) || plateforme::EstSurrogateBas(c)) {
            return true;
        }
    }
    return false;
}

bool TUtilitaireMotDePasse::VerifContrainte(
    int32_t ATailleMinMotDePasse, TypeOptionsGenerationMotDePasse AOptionsGenerationMotDePasse,
    const String& AMotDePasse, const std::vector<String>& AChainesInterdites,
    bool AInterdireMDPIdentique, bool AMotDePasseIdentique, TypesPwdChar& AErrTypesManquants,
    bool& AErrTropCourt, bool& AErrRepetitions, bool& AErrChaines) {
    // Cleared before any return, so the caller never reads values left from an earlier check.
    AErrTypesManquants = TypesPwdChar();
    AErrTropCourt = false;
    AErrRepetitions = false;
    AErrChaines = false;
    // Too long: refused on its length, before any of its characters is judged.
    if (TropLong(AMotDePasse)) return false;
    // Kept rather than returned at once, so that a half pair still lets the indications below be
    // filled.
    const bool defaut = !DefautSaisie(AMotDePasse).empty();
    // Set difference: digit and case mix ask for tcNum, tcMin and tcMaj; "abc1" lacks only tcMaj.
    AErrTypesManquants = TypesDemandes(AOptionsGenerationMotDePasse) - TypesPresents(AMotDePasse);
    // The sign test must come first: a negative minimum cast to size_t would become a huge length.
    AErrTropCourt = ATailleMinMotDePasse > 0 &&
                    NombreCaracteres(AMotDePasse) < static_cast<size_t>(ATailleMinMotDePasse);
    AErrChaines = ContientChaineInterdite(AMotDePasse, AChainesInterdites);
    // The caller has already compared the passwords; this refusal has no indication of its own.
    const bool identiqueInterdit = AInterdireMDPIdentique && AMotDePasseIdentique;
    return !defaut && AErrTypesManquants.EstVide() && !AErrTropCourt && !AErrChaines &&
           !identiqueInterdit;
}
