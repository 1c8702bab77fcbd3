#include "sessions/passwords/UtilitaireMotDePasse.h"

#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/FonctionsNationales.h"

namespace {

bool EstChiffre(Char AC) {
    return AC >= u'0' && AC <= u'9';
}

TypesPwdChar TypesDemandes(TypeOptionsGenerationMotDePasse AOptions) {
    TypesPwdChar r;
    if (AOptions.Contient(OGMDP_AvecAuMoinsUnChiffre)) r.Inclure(tcNum);
    if (AOptions.Contient(OGMDP_AvecAuMoinsUneLettre)) r.Inclure(tcLet);
    if (AOptions.Contient(OGMDP_AvecAuMoinsUnCaractereSpecial)) r.Inclure(tcSpe);
    if (AOptions.Contient(OGMDP_AvecMelangeMinusculeMajuscule)) r.Inclure(tcMin).Inclure(tcMaj);
    return r;
}

bool ContientChaineInterdite(const String& AMotDePasse, const std::vector<String>& AChaines) {
    if (AChaines.empty()) return false;
    // The lower-case copy of the password is wiped before it is dropped.
    String motDePasse = plateforme::MinusculesUtilisateur(AMotDePasse);
    bool trouvee = false;
    for (const String& chaine : AChaines) {
        const std::u16string_view rognee = Trim(chaine);
        if (rognee.empty()) continue;
        if (motDePasse.find(plateforme::MinusculesUtilisateur(rognee)) != String::npos) {
            trouvee = true;
            break;
        }
    }
    OffuscationMemoire::Effacer(motDePasse);
    return trouvee;
}

} // namespace

TypesPwdChar TUtilitaireMotDePasse::TypesPresents(const String& ATexte) {
    TypesPwdChar r;
    for (Char c : ATexte) {
        if (EstChiffre(c)) {
            r.Inclure(tcNum);
        } else if (plateforme::EstLettre(c)) {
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

bool TUtilitaireMotDePasse::VerifContrainte(
    int32_t ATailleMinMotDePasse, TypeOptionsGenerationMotDePasse AOptionsGenerationMotDePasse,
    const String& AMotDePasse, const std::vector<String>& AChainesInterdites,
    bool AInterdireMDPIdentique, bool AMotDePasseIdentique, TypesPwdChar& AErrTypesManquants,
    bool& AErrTropCourt, bool& AErrRepetitions, bool& AErrChaines) {
    AErrTypesManquants = TypesDemandes(AOptionsGenerationMotDePasse) - TypesPresents(AMotDePasse);
    AErrTropCourt =
        ATailleMinMotDePasse > 0 && AMotDePasse.size() < static_cast<size_t>(ATailleMinMotDePasse);
    AErrRepetitions = false;
    AErrChaines = ContientChaineInterdite(AMotDePasse, AChainesInterdites);
    const bool identiqueInterdit = AInterdireMDPIdentique && AMotDePasseIdentique;
    return AErrTypesManquants.EstVide() && !AErrTropCourt && !AErrChaines && !identiqueInterdit;
}
