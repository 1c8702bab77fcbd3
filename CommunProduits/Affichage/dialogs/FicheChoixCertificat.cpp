#include "CommunProduits/Affichage/dialogs/FicheChoixCertificat.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtListBox.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/FicheAffichageCertificat.h"
#include "foundation/system/KtTickCount.h"
#include "platform/crypto/Certificats.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/RessourcesFiches.h"
#include "windows/Certificat.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TFicheChoixCertificat, TKtSkinForm)

namespace {

KT_CHAINE_RESSOURCE(RS_Caption, u"Choix d'un certificat");
KT_CHAINE_RESSOURCE(RS_Invite, u"Sélectionnez le certificat à utiliser :");
KT_CHAINE_RESSOURCE(RS_Sujet, u"Délivré à");
KT_CHAINE_RESSOURCE(RS_Emetteur, u"Délivré par");
KT_CHAINE_RESSOURCE(RS_Expiration, u"Date d'expiration");
KT_CHAINE_RESSOURCE(RS_Expire, u"(expiré)");
KT_CHAINE_RESSOURCE(RS_Aucun, u"Le magasin de certificats ne contient aucun certificat.");
KT_CHAINE_RESSOURCE(RS_Valider, u"Valider");
KT_CHAINE_RESSOURCE(RS_Annuler, u"Annuler");

// The columns' left edges at 96 dpi, inside a line.
constexpr int32_t kColonneEmetteur = 210;
constexpr int32_t kColonneExpiration = 400;
constexpr int32_t kMarge = 4;

TKtButton* BoutonFin(TFicheChoixCertificat& AFiche, const Char* ANom, int32_t ALeft) {
    auto* b = plateforme::EnfantFiche<TKtButton>(AFiche, AFiche.PanelBoutons, ANom, alRight);
    b->SetAlignWithMargins(true);
    b->Margins()->SetBounds(6, 2, 0, 0);
    b->SetBounds(ALeft, 2, 75, 22);
    return b;
}

TKtLabel* Entete(TFicheChoixCertificat& AFiche, const Char* ANom, int32_t ALeft) {
    auto* l = plateforme::EnfantFiche<TKtLabel>(AFiche, AFiche.PanelEntetes, ANom, ALeft + kMarge,
                                                2, 180, 14);
    l->SetAutoSize(false);
    return l;
}

// Its design at 96 dpi.
void RessourceFicheChoixCertificat(TFicheChoixCertificat& AFiche) {
    OuvrirFiche(AFiche, {.Resizeable = true,
                         .ClientSize = TSize{580, 260},
                         .MinSize = TSize{420, 220},
                         .Padding = TRect{8, 8, 8, 8},
                         .Position = poOwnerFormCenter});
    AFiche.DisableAlign();
    AFiche.OnCreate = [&AFiche](TObject* S) { AFiche.FormCreate(S); };

    // Top-aligned controls keep the order of their tops.
    AFiche.LabelInvite = plateforme::EnfantFiche<TKtLabel>(AFiche, &AFiche, u"LabelInvite", alTop);
    AFiche.LabelInvite->SetTop(0);
    AFiche.LabelInvite->SetAlignWithMargins(true);
    AFiche.LabelInvite->Margins()->SetBounds(0, 0, 0, 6);
    AFiche.PanelEntetes =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelEntetes", alTop);
    AFiche.PanelEntetes->SetBounds(0, 30, 564, 18);
    AFiche.LabelSujet = Entete(AFiche, u"LabelSujet", 0);
    AFiche.LabelEmetteur = Entete(AFiche, u"LabelEmetteur", kColonneEmetteur);
    AFiche.LabelExpiration = Entete(AFiche, u"LabelExpiration", kColonneExpiration);
    AFiche.LabelAucun = plateforme::EnfantFiche<TKtLabel>(AFiche, &AFiche, u"LabelAucun", alTop);
    AFiche.LabelAucun->SetTop(60);
    AFiche.LabelAucun->SetAlignWithMargins(true);
    AFiche.LabelAucun->Margins()->SetBounds(0, 8, 0, 8);
    AFiche.LabelAucun->SetVisible(false);

    AFiche.PanelBoutons =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelBoutons", alBottom);
    AFiche.PanelBoutons->SetHeight(26);
    AFiche.ListeCertificats =
        plateforme::EnfantFiche<TKtListBox>(AFiche, &AFiche, u"ListeCertificats", alClient);
    AFiche.ListeCertificats->SetAlignWithMargins(true);
    AFiche.ListeCertificats->Margins()->SetBounds(0, 0, 0, 6);
    AFiche.ListeCertificats->SetStyle(lbOwnerDrawFixed);
    AFiche.ListeCertificats->SetItemHeight(18);
    AFiche.ListeCertificats->OnClick = [&AFiche](TObject* S) { AFiche.ListeCertificatsClick(S); };
    AFiche.ListeCertificats->OnDblClick = [&AFiche](TObject* S) {
        AFiche.ListeCertificatsDblClick(S);
    };
    AFiche.ListeCertificats->OnDrawItem = [&AFiche](TWinControl* C, int32_t I, const TRect& R,
                                                    TOwnerDrawState E) {
        AFiche.ListeCertificatsDrawItem(C, I, R, E);
    };

    // Right-aligned buttons keep the order of their lefts: "Valider" right-most.
    AFiche.PanelBoutons->DisableAlign();
    AFiche.BtnAnnuler = BoutonFin(AFiche, u"BtnAnnuler", 400);
    AFiche.BtnAnnuler->SetCancel(true);
    AFiche.BtnAnnuler->SetModalResult(mrCancel);
    AFiche.BtnValider = BoutonFin(AFiche, u"BtnValider", 480);
    AFiche.BtnValider->SetDefault(true);
    AFiche.BtnValider->SetModalResult(mrOk);
    AFiche.PanelBoutons->EnableAlign();
    AFiche.EnableAlign();
}

} // namespace

KT_RESSOURCE_FICHE(TFicheChoixCertificat, RessourceFicheChoixCertificat)

namespace FicheChoixCertificat {

TypeLigneCertificat Ligne(const Ref<ICertificat>& ACertificat, int64_t AHeureSysteme) {
    TypeLigneCertificat l;
    l.Sujet = ACertificat->NomSujet(plateforme::CERT_SIMPLE_NAME_STR);
    l.Emetteur = ACertificat->NomEmetteur(plateforme::CERT_SIMPLE_NAME_STR);
    l.Expire = FicheAffichageCertificat::Expire(ACertificat, AHeureSysteme);
    l.Expiration = FicheAffichageCertificat::DateCourte(ACertificat->FinValidite());
    if (l.Expire) l.Expiration += u" " + RS_Expire.Texte();
    return l;
}

void DessinerLigne(TCanvas& ACanvas, const TRect& ARect, const TypeLigneCertificat& ALigne,
                   TOwnerDrawState AEtat, int32_t AColonneEmetteur, int32_t AColonneExpiration) {
    ACanvas.FillRect(ARect);
    if (ALigne.Expire && !AEtat.Contient(odSelected))
        ACanvas.Font()->SetColor(KtJeuxCouleurs::CouleurTexte(false));
    const int32_t haut = ARect.Top + (ARect.Height() - ACanvas.TextHeight(u"0")) / 2;
    // Each column clipped at the next one.
    const int32_t gauches[] = {ARect.Left, ARect.Left + AColonneEmetteur,
                               ARect.Left + AColonneExpiration, ARect.Right};
    const String* textes[] = {&ALigne.Sujet, &ALigne.Emetteur, &ALigne.Expiration};
    for (int i = 0; i < 3; ++i) {
        const TRect zone{gauches[i], ARect.Top, std::max(gauches[i], gauches[i + 1] - kMarge),
                         ARect.Bottom};
        ACanvas.TextRect(zone, zone.Left + kMarge, haut, *textes[i]);
    }
}

Ref<ICertificat> Choisir(const Ref<IMagasinCertificats>& AMagasin, HWND AParent) {
    if (!AMagasin) return {};
    TWinControl* parent = AParent != nullptr ? FindControl(AParent) : nullptr;
    TComponent* proprietaire = parent != nullptr ? GetParentForm(parent) : nullptr;
    if (proprietaire == nullptr && Application != nullptr) proprietaire = Application->MainForm();
    auto* fiche = Creer<TFicheChoixCertificat>(proprietaire);
    Ref<ICertificat> choisi;
    try {
        fiche->Remplir(AMagasin);
        if (fiche->ShowModal() == mrOk) choisi = fiche->Selection();
    } catch (...) {
        fiche->Free();
        throw;
    }
    fiche->Free();
    return choisi;
}

} // namespace FicheChoixCertificat

TFicheChoixCertificat::TFicheChoixCertificat(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {}

TFicheChoixCertificat::~TFicheChoixCertificat() = default;

void TFicheChoixCertificat::FormCreate(TObject* /*Sender*/) {
    SetCaption(RS_Caption);
    LabelInvite->SetCaption(RS_Invite);
    LabelSujet->SetCaption(RS_Sujet);
    LabelEmetteur->SetCaption(RS_Emetteur);
    LabelExpiration->SetCaption(RS_Expiration);
    LabelAucun->SetCaption(RS_Aucun);
    BtnValider->SetCaption(RS_Valider);
    BtnAnnuler->SetCaption(RS_Annuler);
    MettreAJourBoutons();
}

void TFicheChoixCertificat::Remplir(const Ref<IMagasinCertificats>& AMagasin) {
    FCertificats = AMagasin->Certificats();
    FLignes.clear();
    const int64_t maintenant = KtTickCount::HeureSysteme();
    TStrings* lignes = ListeCertificats->Items();
    lignes->BeginUpdate();
    lignes->Clear();
    for (const Ref<ICertificat>& c : FCertificats) {
        FLignes.push_back(FicheChoixCertificat::Ligne(c, maintenant));
        // The text a key search and the accessibility tools read.
        lignes->Add(FLignes.back().Sujet);
    }
    lignes->EndUpdate();
    const bool vide = FCertificats.empty();
    LabelAucun->SetVisible(vide);
    ListeCertificats->SetEnabled(!vide);
    ListeCertificats->SetColor(KtJeuxCouleurs::CouleurFondSaisie(vide));
    if (!vide) ListeCertificats->SetItemIndex(0);
    MettreAJourBoutons();
}

Ref<ICertificat> TFicheChoixCertificat::Selection() {
    const int32_t i = ListeCertificats->ItemIndex();
    if (i < 0 || size_t(i) >= FCertificats.size()) return {};
    return FCertificats[size_t(i)];
}

void TFicheChoixCertificat::MettreAJourBoutons() {
    BtnValider->SetEnabled(static_cast<bool>(Selection()));
}

void TFicheChoixCertificat::ListeCertificatsClick(TObject* /*Sender*/) {
    MettreAJourBoutons();
}

void TFicheChoixCertificat::ListeCertificatsDblClick(TObject* /*Sender*/) {
    MettreAJourBoutons();
    if (Selection()) SetModalResult(mrOk);
}

void TFicheChoixCertificat::ListeCertificatsDrawItem(TWinControl* /*Control*/, int32_t Index,
                                                     const TRect& Rect, TOwnerDrawState State) {
    TCanvas* c = ListeCertificats->Canvas();
    if (Index < 0 || size_t(Index) >= FLignes.size()) {
        c->FillRect(Rect);
        return;
    }
    const int32_t ppi = CurrentPPI();
    FicheChoixCertificat::DessinerLigne(*c, Rect, FLignes[size_t(Index)], State,
                                        kColonneEmetteur * ppi / 96, kColonneExpiration * ppi / 96);
}
