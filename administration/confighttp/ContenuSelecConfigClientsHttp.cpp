#include "administration/confighttp/ContenuSelecConfigClientsHttp.h"

#include "CommunProduits/Affichage/controls/SaisieEnPlace.h"
#include "application/I_MessageSimple.h"
#include "http/client/I_ConfigClientsHttp.h"
#include "http/client/Type_UrlDecomposee.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/grid/SaisieCelluleListe.h"
#include "lists/selection/KtListeSelec.h"
#include "lists/selection/KtSelec.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Fiches.h"

KT_DEFINIR_CLASSE(TContenuSelecConfigClientsHttp, TContenuSelec)

KT_CHAINE_RESSOURCE(RS_UrlInvalide_S, u"\"%s\" n'est pas une adresse bien formée.");
KT_CHAINE_RESSOURCE(RS_PasDeProxy, u"(pas de serveur proxy)");

namespace ContenuSelecConfigClientsHttp {

namespace {

// The bounds of the password in "[scheme://]user:password@host...": false without one.
bool PlaceMotDePasse(const String& AValeur, size_t& ADebut, size_t& AFin, String& AUtilisateur) {
    size_t debutHote = 0;
    if (const size_t schema = AValeur.find(u"://"); schema != String::npos) debutHote = schema + 3;
    size_t finHote = AValeur.find_first_of(u"/?#", debutHote);
    if (finHote == String::npos) finHote = AValeur.size();
    const size_t arobase = AValeur.rfind(u'@', finHote == 0 ? 0 : finHote - 1);
    if (arobase == String::npos || arobase < debutHote) return false;
    const size_t deuxPoints = AValeur.find(u':', debutHote);
    if (deuxPoints == String::npos || deuxPoints > arobase) return false;
    AUtilisateur = AValeur.substr(debutHote, deuxPoints - debutHote);
    ADebut = deuxPoints + 1;
    AFin = arobase;
    return AFin > ADebut;
}

} // namespace

String MasquerMotDePasse(const String& AValeur) {
    size_t debut = 0, fin = 0;
    String utilisateur;
    if (!PlaceMotDePasse(AValeur, debut, fin, utilisateur)) return AValeur;
    return AValeur.substr(0, debut) + MasqueMotDePasse + AValeur.substr(fin);
}

String RestaurerMotDePasse(const String& ASaisie, const String& AOrigine) {
    size_t debut = 0, fin = 0, debutOrigine = 0, finOrigine = 0;
    String utilisateur, utilisateurOrigine;
    if (!PlaceMotDePasse(ASaisie, debut, fin, utilisateur) ||
        ASaisie.compare(debut, fin - debut, MasqueMotDePasse) != 0 ||
        !PlaceMotDePasse(AOrigine, debutOrigine, finOrigine, utilisateurOrigine) ||
        utilisateur != utilisateurOrigine)
        return ASaisie;
    return ASaisie.substr(0, debut) + AOrigine.substr(debutOrigine, finOrigine - debutOrigine) +
           ASaisie.substr(fin);
}

bool EgalSansCasse(const String& A, const String& B) {
    return plateforme::ComparerChainesLocaleSansCasse(A, B) == 0;
}

int32_t IndiceSansCasse(const std::vector<String>& AValeurs, const String& AValeur) {
    for (size_t i = 0; i < AValeurs.size(); ++i)
        if (EgalSansCasse(AValeurs[i], AValeur)) return int32_t(i);
    return -1;
}

bool VerifierUrl(const String& AValeur) {
    TypeUrlDecomposee url;
    if (url.TrySetUrlComplete(AValeur)) return true;
    I_MessageSimple::MessageInformation(Format(RS_UrlInvalide_S, {MasquerMotDePasse(AValeur)}),
                                        String());
    return false;
}

void DonnerLibellesCreation(TListeSelec* AListe) {
    AListe->ListeChoix->SetLibelleCreationCourt(AListe->LibelleCreationCourt);
    AListe->ListeChoix->SetLibelleCreationLong(AListe->LibelleCreationLong);
}

void CentrerSurFiche(TKtSelec* ASelec, TControl* AControle) {
    TNotifyEvent avant = ASelec->OnShow;
    ASelec->OnShow = [ASelec, AControle, avant = std::move(avant)](TObject* S) {
        if (avant) avant(S);
        TWinControl* fiche = AControle ? GetParentForm(AControle) : nullptr;
        if (!fiche) fiche = dynamic_cast<TCustomForm*>(ASelec->Owner());
        if (!fiche || !fiche->Visible()) return;
        const TRect b = fiche->BoundsRect();
        ASelec->SetBounds(b.Left + (b.Width() - ASelec->Width()) / 2,
                          b.Top + (b.Height() - ASelec->Height()) / 2, ASelec->Width(),
                          ASelec->Height());
    };
}

int32_t ExecuterDialogue(TKtSelec* ASelec, TContenuSelec* AContenu,
                         TypeOptionsListeSelec AOptionsListe) {
    return ASelec->Executer(AContenu, {cSelecModale, cSelecResterSurPerteFocus, cSelecResizeable},
                            AOptionsListe);
}

void LibererDialogue(TKtSelec* ASelec, TContenuSelec* AContenu) {
    if (ASelec && ASelec->Liste()) ASelec->Liste()->DetacherContenu();
    if (ASelec) ASelec->Free();
    if (AContenu) AContenu->Free();
}

} // namespace ContenuSelecConfigClientsHttp

using namespace ContenuSelecConfigClientsHttp;

TContenuSelecConfigClientsHttp::TContenuSelecConfigClientsHttp(
    IConfigClientsHttp* AConfigHttp, const TypeListeConfigClientsHttp& AListe)
    : FConfigHttp(AConfigHttp), FListe(AListe) {}

TContenuSelecConfigClientsHttp::~TContenuSelecConfigClientsHttp() = default;

String TContenuSelecConfigClientsHttp::ValeurLigne(int32_t ALigne) const {
    if (ALigne < 0 || size_t(ALigne) >= FValeurs.size()) return String();
    return FValeurs[size_t(ALigne)];
}

bool TContenuSelecConfigClientsHttp::Remplir(TListeSelec* AListe, TypeLignesSelec& AChoix,
                                             TypeLignesSelec& ADecoches, int32_t& ANombre,
                                             bool AConserver) {
    const std::vector<String> avant = std::move(FValeurs);
    FValeurs = LireValeurs();
    ANombre = int32_t(FValeurs.size());
    // An add or a rename moves rows (the configuration keeps them sorted): what was chosen
    // follows its value, not its old line number.
    auto suivre = [&](TypeLignesSelec& ALignes) {
        TypeLignesSelec lignes;
        if (AConserver)
            for (int32_t l : ALignes)
                if (l >= 0 && size_t(l) < avant.size())
                    if (const int32_t n = IndiceSansCasse(FValeurs, avant[size_t(l)]); n >= 0)
                        lignes.push_back(n);
        ALignes = std::move(lignes);
    };
    suivre(AChoix);
    suivre(ADecoches);
    ChoixInitial(AChoix, ADecoches, AConserver);
    if (AListe) AListe->RemplacerEnsembles(AChoix, ADecoches);
    return false;
}

void TContenuSelecConfigClientsHttp::ChoixInitial(TypeLignesSelec&, TypeLignesSelec&, bool) {}

void TContenuSelecConfigClientsHttp::ChoisirSeule(TypeLignesSelec& AChoix,
                                                  const String& AValeur) const {
    AChoix.clear();
    const int32_t ligne = IndiceSansCasse(FValeurs, AValeur);
    if (ligne >= 0) AChoix.push_back(ligne);
}

String TContenuSelecConfigClientsHttp::GetTexteCellule(TListeSelec*, int32_t AColonne,
                                                       int32_t ALigne) {
    if (AColonne != 0) return String();
    return MasquerMotDePasse(ValeurLigne(ALigne));
}

std::vector<String> TContenuSelecConfigClientsHttp::LireValeurs() {
    return (FConfigHttp.Get()->*FListe.Lire)();
}

bool TContenuSelecConfigClientsHttp::EstModifiable(int32_t ALigne) {
    return !FListe.Modifiable || (FConfigHttp.Get()->*FListe.Modifiable)(ValeurLigne(ALigne));
}

bool TContenuSelecConfigClientsHttp::VerifierSaisie(const String& AValeur) {
    return !FListe.Urls || VerifierUrl(AValeur);
}

void TContenuSelecConfigClientsHttp::ApresSaisie(const String&) {}

bool TContenuSelecConfigClientsHttp::EstLectureSeule(TListeSelec*, int32_t, int32_t ALigne) {
    return ALigne >= 0 && !EstModifiable(ALigne);
}

bool TContenuSelecConfigClientsHttp::Saisir(TListeSelec* AListe, String& ATexte) {
    if (!AListe || !AListe->ListeChoix) return false;
    TypeToucheDeValidation touche = tvAucune;
    String texte = ATexte;
    if (!SaisieCelluleListe::EditerCellule(AListe->ListeChoix->Liste(), LongueurMaxSaisie, true,
                                           false, &SaisieEnPlace::ValiderParEntreeOuTab, touche,
                                           texte, nullptr))
        return false;
    texte = String(Trim(texte));
    if (texte.empty()) return false;
    ATexte = texte;
    return true;
}

bool TContenuSelecConfigClientsHttp::Editer(TListeSelec* AListe, TypeModeEditionSelec AMode,
                                            int32_t AColonne, int32_t& ALigne) {
    if (AColonne != 0) return false;
    const bool nouveau = AMode == cEditSelecNouveau;
    String origine;
    if (!nouveau) {
        if (ALigne < 0 || size_t(ALigne) >= FValeurs.size() || !EstModifiable(ALigne)) return false;
        origine = FValeurs[size_t(ALigne)];
    }
    // The editor never shows a password: a masked one typed back stays the stored one.
    String texte = MasquerMotDePasse(origine);
    if (!Saisir(AListe, texte)) return false;
    if (!nouveau) texte = RestaurerMotDePasse(texte, origine);
    if (!VerifierSaisie(texte)) return false;
    if (nouveau)
        (FConfigHttp.Get()->*FListe.Ajouter)(texte);
    else
        (FConfigHttp.Get()->*FListe.Renommer)(origine, texte);
    ApresSaisie(texte);
    return true;
}

bool TContenuSelecConfigClientsHttp::AutoriserSuppression(TListeSelec*,
                                                          const TypeLignesSelec& ALignes,
                                                          String& AMessage) {
    if (ALignes.size() != 1) return false;
    const int32_t ligne = ALignes.front();
    if (ligne < 0 || size_t(ligne) >= FValeurs.size() || !EstModifiable(ligne)) return false;
    AMessage = MasquerMotDePasse(FValeurs[size_t(ligne)]);
    return true;
}

bool TContenuSelecConfigClientsHttp::ConfirmerSuppression(TListeSelec*,
                                                          const TypeLignesSelec& ALignes) {
    return ALignes.size() == 1;
}

void TContenuSelecConfigClientsHttp::Supprimer(TListeSelec*, const TypeLignesSelec& ALignes) {
    if (ALignes.size() != 1) return;
    const int32_t ligne = ALignes.front();
    if (ligne < 0 || size_t(ligne) >= FValeurs.size()) return;
    (FConfigHttp.Get()->*FListe.Supprimer)({FValeurs[size_t(ligne)]});
}

bool TContenuSelecConfigClientsHttp::GererExceptionRequete(uint8_t, Exception& E) {
    if (dynamic_cast<EAbort*>(&E)) return false;
    I_MessageSimple::MessageInformation(E.Message, String());
    return true;
}
