#include "administration/screens/MoteurAffichageAS.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/base/KtGestionPngImage.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "administration/servers/EntiteAdministrable.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>
#include <memory>

KT_DEFINIR_CLASSE(TInstanciateurFrameAS, TObjetInterfacable, IInstanciateurFrameAS)
KT_DEFINIR_CLASSE(TAffichageAS, TObjetAffichage)
KT_DEFINIR_CLASSE(TOngletAS, TAffichageAS)
KT_DEFINIR_CLASSE(TGraphicOngletAS, TGraphicTab)
KT_DEFINIR_CLASSE(TKtControleCollectionAffichageAS, TKtControleCollectionAffichage)

namespace {

// The text of tabs that are not current: the darkest of the neutral greys.
constexpr TColor kCouleurTexteOnglet = KtJeuxCouleurs::GrisNeutres[8];
constexpr TColor kCouleurTexteCourant = 0xFFFFFF;
// The left corners of the shape under the current and the hovered tab, at 96 dpi.
constexpr int32_t kArrondi96 = 8;
// Left side, in the toolkit's numbering of sides.
constexpr int32_t kCoteGauche = 3;

} // namespace

// ---------------------------------------------------------------------------------------------
// Instantiators and displays

TInstanciateurFrameAS::TInstanciateurFrameAS(TEntiteAdministrable* AEntite)
    : TObjetInterfacable(true), FEntite(AEntite) {}

TControl* TInstanciateurFrameAS::CreerFrame(TComponent*) {
    return nullptr;
}

TAffichageAS::TAffichageAS(TCollectionAffichage* ACollection, const String& AIdentifiant,
                           TEntiteAdministrable* AEntite)
    : TObjetAffichage(ACollection, AIdentifiant), FEntite(AEntite) {
    // A change the user makes needs the user's log-in on the server first.
    SurAvantChangement = [this](TObjetAffichage*, bool ADeLUtilisateur, bool& AAccepter) {
        AAccepter = !ADeLUtilisateur || !FEntite || FEntite->Authentifier();
    };
}

void TAffichageAS::SetInstanciateur(IInstanciateurFrameAS* AInstanciateur) {
    FInstanciateur = AInstanciateur;
}

TOngletAS::TOngletAS(TCollectionAffichage* ACollection, const String& AIdentifiant,
                     TEntiteAdministrable* AEntite)
    : TAffichageAS(ACollection, AIdentifiant, AEntite) {
    // It shares the dictionaries of the tab's collection.
    SetSousCollection(std::make_unique<TCollectionAffichage>(this));
}

TOngletAS::~TOngletAS() = default;

void TOngletAS::SetImage(const Char* ANomRessource) {
    for (auto& image : FImages)
        image.reset();
    if (!ANomRessource || !*ANomRessource) return;
    const std::unique_ptr<TKtPngImage> complete(KtPNGImage::ChargerPngRessource(ANomRessource));
    for (int32_t etat = 0; etat < int32_t(FImages.size()); ++etat) {
        auto image = std::make_unique<TKtPngImage>();
        TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(image.get(), complete.get(), etat,
                                                                int32_t(FImages.size()));
        FImages[size_t(etat)] = std::move(image);
    }
}

// ---------------------------------------------------------------------------------------------
// TGraphicOngletAS

TGraphicOngletAS::TGraphicOngletAS(TKtControleCollectionAffichageAS* AOwner,
                                   TObjetAffichage* AObjetAffichage)
    : TGraphicTab(AOwner, AObjetAffichage), FBandeAS(AOwner) {
    Font()->SetName(AOwner->Font()->Name());
    Font()->SetSize(10);
    Font()->SetStyle({});
    SetHeight(HauteurOnglet());
}

TKtPngImage* TGraphicOngletAS::ImageAffichee() {
    auto* onglet = dynamic_cast<TOngletAS*>(ObjetAffichage());
    if (!onglet) return nullptr;
    if (!Enabled() || !FBandeAS->Enabled()) return onglet->ImageEtat(TOngletAS::eiDesactive);
    return onglet->ImageEtat(EstSelectionne() || Survole() ? TOngletAS::eiSurbrillance
                                                           : TOngletAS::eiNormal);
}

TRect TGraphicOngletAS::RectTexte() {
    TKtPngImage* image = ImageAffichee();
    TCanvas* c = Canvas();
    c->Font()->SetName(Bande()->Font()->Name());
    c->Font()->SetSize(10);
    const int32_t gauche = image ? int32_t(image->Width() * 1.1) : 0;
    return Rect(gauche, 0, Width(), 3 * c->TextHeight(u"0"));
}

int32_t TGraphicOngletAS::HauteurOnglet() {
    TKtPngImage* image = ImageAffichee();
    const int32_t hauteurImage = image ? int32_t(image->Height() * 1.1) : 0;
    return std::max(hauteurImage, RectTexte().Height());
}

int32_t TGraphicOngletAS::LargeurPourForme(int32_t AForme) {
    if (Bande()->Orientation() == OGT_Vertical) return HauteurOnglet();
    return TGraphicTab::LargeurPourForme(AForme);
}

void TGraphicOngletAS::PeindreForme(TColor ACouleur) {
    PeindreFond(KtJeuxCouleurs::CouleurFondPanneau());
    Canvas()->Brush()->SetColor(ACouleur);
    Canvas()->Brush()->SetStyle(bsSolid);
    KtGdiPlus::RemplirRectangleDemiArrondiGdiPlus(Canvas(), ClientRect(), kCoteGauche, kArrondi96,
                                                  0);
}

void TGraphicOngletAS::PeindreFondSelectionne() {
    PeindreForme(FBandeAS->CouleurFoncee());
}

void TGraphicOngletAS::PeindreFondSurvol() {
    PeindreForme(FBandeAS->CouleurClaire());
}

void TGraphicOngletAS::PeindreFondNormal() {
    PeindreFond(KtJeuxCouleurs::CouleurFondPanneau());
}

void TGraphicOngletAS::PreparerPolice() {
    TFont* f = Canvas()->Font();
    f->SetName(Bande()->Font()->Name());
    f->SetSize(10);
    f->SetStyle({});
    f->SetColor(EstSelectionne() ? kCouleurTexteCourant : kCouleurTexteOnglet);
}

void TGraphicOngletAS::DessinerTexte() {
    Canvas()->Brush()->SetStyle(bsClear);
    DessinerTexteDansRect(*Canvas(), RectTexte(), Texte(), taLeftJustify, otLigneUnique, clNone);
}

void TGraphicOngletAS::Paint() {
    if (EstSelectionne())
        PeindreFondSelectionne();
    else if (Survole())
        PeindreFondSurvol();
    else
        PeindreFondNormal();
    if (TKtPngImage* image = ImageAffichee())
        KtDrawTypes::DessinerPngDansRect(*Canvas(), ClientRect(), image, taLeftJustify,
                                         taVerticalCenter);
    PreparerPolice();
    DessinerTexte();
}

// ---------------------------------------------------------------------------------------------
// TKtControleCollectionAffichageAS

TKtControleCollectionAffichageAS::TKtControleCollectionAffichageAS(TComponent* AOwner)
    : TKtControleCollectionAffichage(AOwner) {
    FJeuxCouleurs = KtJeuxCouleurs::JeuCouleursNeutre();
    SetOrientation(OGT_Vertical);
    SetClasseOnglet([](TKtControleCollectionAffichage* ABande, TObjetAffichage* AObjet) {
        return static_cast<TGraphicTab*>(Creer<TGraphicOngletAS>(
            static_cast<TKtControleCollectionAffichageAS*>(ABande), AObjet));
    });
}

void TKtControleCollectionAffichageAS::SetJeuxCouleurs(const TJeuxCouleurs& AValeur) {
    FJeuxCouleurs = AValeur;
    Invalidate();
    for (TGraphicTab* o : Onglets())
        o->Invalidate();
}

void TKtControleCollectionAffichageAS::SetCollection(TCollectionAffichage* ACollection) {
    FAffichageChoisi = nullptr;
    TKtControleCollectionAffichage::SetCollection(ACollection);
}

TAffichageAS* TKtControleCollectionAffichageAS::AffichageAMontrer(TGraphicTab* ATab) {
    if (!ATab) return nullptr;
    TObjetAffichage* onglet = ATab->ObjetAffichage();
    TCollectionAffichage* sous = onglet->SousCollection();
    // A sub-collection without current display yet shows the tab rather than nothing.
    if (sous && sous->ADesElementsVisiblesDroitAcces())
        if (auto* affichage = dynamic_cast<TAffichageAS*>(sous->ObjetAffichageCourant()))
            return affichage;
    return dynamic_cast<TAffichageAS*>(onglet);
}

void TKtControleCollectionAffichageAS::Activer(TGraphicTab* ATab, bool AParAdresse) {
    TKtControleCollectionAffichage::Activer(ATab, AParAdresse);
    Disposer();
    FAffichageChoisi = AffichageAMontrer(ATab);
    if (OnChangementAffichage) OnChangementAffichage(this, FAffichageChoisi);
    Invalidate();
    for (TGraphicTab* o : Onglets())
        o->Invalidate();
}
