#include "application/GestionMessageSimpleSortieErreur.h"

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Format.h"
#include "platform/system/ProcessusCourant.h"

KT_CHAINE_RESSOURCE(RS_ReponseParDefaut_S, u"(réponse par défaut : %s)");

KT_DEFINIR_CLASSE(TGestionMessageSimpleSortieErreur, TObjetInterfacable, IGestionMessageSimple)

namespace {

constexpr int32_t kReponseOk = 1;
constexpr int32_t kReponseAnnuler = 2;
constexpr int32_t kReponseOui = 6;
constexpr int32_t kReponseNon = 7;

String NomReponse(int32_t AReponse) {
    switch (AReponse) {
    case kReponseOk:
        return u"OK";
    case kReponseAnnuler:
        return u"Annuler";
    case kReponseOui:
        return u"Oui";
    case kReponseNon:
        return u"Non";
    default:
        return IntToStr(AReponse);
    }
}

// One line: the text's breaks become spaces.
String SurUneLigne(const String& ATexte) {
    String ligne;
    ligne.reserve(ATexte.size());
    for (size_t i = 0; i < ATexte.size(); ++i) {
        const Char c = ATexte[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < ATexte.size() && ATexte[i + 1] == u'\n') ++i;
            ligne += u' ';
        } else {
            ligne += c;
        }
    }
    return ligne;
}

} // namespace

TGestionMessageSimpleSortieErreur::TGestionMessageSimpleSortieErreur() : TObjetInterfacable(true) {}

String TGestionMessageSimpleSortieErreur::Ligne(const String& ATexte, const String& ATitre,
                                                TypeMessageSimple AGenre,
                                                TypeBoutonsMessageSimple ABoutons,
                                                int32_t AReponse) {
    String ligne = ATitre.empty() ? String() : SurUneLigne(ATitre) + u" : ";
    ligne += SurUneLigne(ATexte);
    // A question: what was answered for the user.
    if (I_MessageSimple::EstUneQuestion(AGenre, ABoutons))
        ligne += u" " + Format(RS_ReponseParDefaut_S, {NomReponse(AReponse)});
    return ligne;
}

int32_t TGestionMessageSimpleSortieErreur::AfficherMessage(
    bool AAfficher, const String& ATexte, const String& ATitre, TypeMessageSimple AGenre,
    TypeBoutonsMessageSimple ABoutons, TControl* /*AControle*/, bool /*AAjusterLargeur*/,
    bool /*AModal*/, TypeMiseEnAttenteMessage /*AMiseEnAttente*/,
    TypeOptionsMessageSimple /*AOptions*/) {
    const int32_t reponse = I_MessageSimple::ReponseSansAffichage(AGenre, ABoutons);
    if (AAfficher)
        plateforme::EcrireLigneSortieErreur(Ligne(ATexte, ATitre, AGenre, ABoutons, reponse));
    return reponse;
}

int32_t TGestionMessageSimpleSortieErreur::AfficherMessageAvecDelai(
    const String& ATexte, const String& ATitre, int32_t /*ADelai*/, TypeMessageSimple AGenre,
    TypeBoutonsMessageSimple ABoutons, bool AModal, TypeMiseEnAttenteMessage AMiseEnAttente,
    TypeOptionsMessageSimple AOptions) {
    return AfficherMessage(true, ATexte, ATitre, AGenre, ABoutons, nullptr, false, AModal,
                           AMiseEnAttente, AOptions);
}
