#include "lists/grid/KtSkinListe.h"

#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/rtl/Arrondi.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>

KT_CHAINE_RESSOURCE(RS_HintRechercher, u"Rechercher dans les lignes affichées (Ctrl + F)");
KT_CHAINE_RESSOURCE(RS_HintBoutonDeploiement, u"Tout réduire / Tout déployer");
KT_CHAINE_RESSOURCE(RS_ExportCSV, u"Copier dans le presse-papier (format CSV)");

KT_DEFINIR_CLASSE(TKtSkinListeBoutonImage, TObject)
KT_DEFINIR_CLASSE(TKtCustomSkinListe, TCustomControl)

namespace {

// The internal buttons' glyphs (up, down: 0 for none) and hints; unlisted kinds draw their
// up glyph without hint.
struct TModeleBouton {
    TypeCodeChar Haut;
    TypeCodeChar Bas;
    const TChaineRessource* Bulle;
};

const std::array<TModeleBouton, 13> ModelesBoutons = {{
    {0xF002, 0, &RS_HintRechercher},
    {0xF0AD, 0, nullptr},
    {0xF040, 0, nullptr},
    {0xF067, 0, nullptr},
    {0xF014, 0, nullptr},
    {0xE95D, 0xE96C, &RS_HintBoutonDeploiement},
    {0xF188, 0, nullptr},
    {0xEA0F, 0, nullptr},
    {0xE961, 0xF03A, nullptr},
    {0xE946, 0, &RS_ExportCSV},
    {0xE908, 0, nullptr},
    {0xF077, 0, nullptr},
    {0xF078, 0, nullptr},
}};

// Laid out above the added buttons, then below them, in these orders.
constexpr TypeBoutonInterne BoutonsDuHaut[] = {bRecherche, bCle,         bCrayon, bPlus,
                                               bPoubelle,  bDeploiement, bStat,   bCumulEnListe};
constexpr TypeBoutonInterne BoutonsDuBas[] = {bExport, bImport, bFlecheHaut, bFlecheBas,
                                              bVisuTableAff};

constexpr int32_t HauteurLigne96 = 18;
constexpr int32_t LargeurBarre96 = 20;
constexpr int32_t LignesParCran = 3;

} // namespace

// --- the bar's buttons ------------------------------------------------------------------------

TKtSkinListeBoutonImage::TKtSkinListeBoutonImage(TKtCustomSkinListe* AListe, bool ADonnerFocus)
    : FListe(AListe), FDonnerFocus(ADonnerFocus) {}

void TKtSkinListeBoutonImage::Click() {
    if (!Enabled) return;
    if (AllowAllUp) Down = !Down;
    if (OnClick) OnClick(this);
    if (FDonnerFocus && FListe->CanFocus()) FListe->SetFocus();
    FListe->Invalidate();
}

// --- the list ---------------------------------------------------------------------------------

TKtCustomSkinListe::TKtCustomSkinListe(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 200, 150);
    SetShowHint(true);
}

TKtCustomSkinListe::~TKtCustomSkinListe() = default;

void TKtCustomSkinListe::BeginUpdate() {
    ++FMisesAJour;
}

void TKtCustomSkinListe::EndUpdate() {
    if (FMisesAJour == 0) return;
    if (--FMisesAJour == 0) {
        SetPremiereLigne(FPremiereLigne);
        Rafraichir();
    }
}

void TKtCustomSkinListe::Rafraichir() {
    if (!EnMiseAJour()) Invalidate();
}

TKtSkinListeBoutonImage* TKtCustomSkinListe::AjouterBoutonAscenseur(bool AVertical,
                                                                    int32_t APosition) {
    auto& rangee = AVertical ? FBoutonsAjoutes : FBoutonsHorizontaux;
    auto bouton = std::make_unique<TKtSkinListeBoutonImage>(this, true);
    TKtSkinListeBoutonImage* resultat = bouton.get();
    const auto n = static_cast<int32_t>(rangee.size());
    const int32_t place = (APosition < 0 || APosition > n) ? n : APosition;
    rangee.insert(rangee.begin() + place, std::move(bouton));
    Rafraichir();
    return resultat;
}

TKtSkinListeBoutonImage* TKtCustomSkinListe::GetBoutonInterne(TypeBoutonInterne AButton) {
    auto& bouton = FBoutonsInternes.at(AButton);
    if (bouton) return bouton.get();
    const TModeleBouton& m = ModelesBoutons[AButton];
    bouton = std::make_unique<TKtSkinListeBoutonImage>(this, AButton != bRecherche);
    bouton->Name = u"_" + plateforme::GetEnumName(TypeInfo<TypeBoutonInterne>(), AButton);
    bouton->Glyphe.CreateBasic(m.Haut, clNone, efsNormal, rNormal);
    if (m.Bas != 0) bouton->GlypheBas.CreateBasic(m.Bas, clNone, efsNormal, rNormal);
    if (m.Bulle) bouton->Hint = *m.Bulle;
    bouton->Visible = false;
    if (AButton == bDeploiement) {
        bouton->AllowAllUp = true;
        bouton->OnClick = [this](TObject* ASender) { BoutonDeploiementClick(ASender); };
    }
    return bouton.get();
}

void TKtCustomSkinListe::SetAvecBouton(TypeBoutonInterne AButton, bool AValue) {
    if (!AValue && !FBoutonsInternes.at(AButton)) return;
    GetBoutonInterne(AButton)->Visible = AValue;
    Rafraichir();
}

bool TKtCustomSkinListe::GetAvecBouton(TypeBoutonInterne AButton) const {
    const auto& bouton = FBoutonsInternes.at(AButton);
    return bouton && bouton->Visible;
}

void TKtCustomSkinListe::BoutonDeploiementClick(TObject* ASender) {
    DoDeploiement(static_cast<TKtSkinListeBoutonImage*>(ASender)->Down);
}

std::vector<TKtSkinListeBoutonImage*> TKtCustomSkinListe::BoutonsBarre() const {
    std::vector<TKtSkinListeBoutonImage*> resultat;
    auto ajouter = [&resultat](TKtSkinListeBoutonImage* ABouton) {
        if (ABouton && ABouton->Visible) resultat.push_back(ABouton);
    };
    for (TypeBoutonInterne b : BoutonsDuHaut)
        ajouter(FBoutonsInternes[b].get());
    for (const auto& b : FBoutonsAjoutes)
        ajouter(b.get());
    for (TypeBoutonInterne b : BoutonsDuBas)
        ajouter(FBoutonsInternes[b].get());
    return resultat;
}

// --- geometry ---------------------------------------------------------------------------------

int32_t TKtCustomSkinListe::HauteurLigne() const {
    return MulDiv(HauteurLigne96, CurrentPPI(), 96);
}

int32_t TKtCustomSkinListe::LargeurBarre() const {
    return MulDiv(LargeurBarre96, CurrentPPI(), 96);
}

TRect TKtCustomSkinListe::ZoneLignes() {
    TRect r = ClientRect();
    r.Right = std::max(r.Left, r.Right - LargeurBarre());
    return r;
}

int32_t TKtCustomSkinListe::LignesVisibles() {
    return std::max(1, ZoneLignes().Height() / std::max(1, HauteurLigne()));
}

int32_t TKtCustomSkinListe::PremiereLigneMax() {
    return std::max(0, NombreLignes() - LignesVisibles());
}

void TKtCustomSkinListe::SetPremiereLigne(int32_t ALigne) {
    const int32_t ligne = std::clamp(ALigne, 0, PremiereLigneMax());
    if (ligne == FPremiereLigne) return;
    FPremiereLigne = ligne;
    Rafraichir();
}

void TKtCustomSkinListe::MontrerLigne(int32_t ALigne) {
    if (ALigne < FPremiereLigne)
        SetPremiereLigne(ALigne);
    else if (ALigne >= FPremiereLigne + LignesVisibles())
        SetPremiereLigne(ALigne - LignesVisibles() + 1);
}

int32_t TKtCustomSkinListe::LigneA(int32_t AX, int32_t AY) {
    const TRect zone = ZoneLignes();
    if (!PtInRect(zone, TPoint{AX, AY})) return -1;
    const int32_t ligne = FPremiereLigne + (AY - zone.Top) / std::max(1, HauteurLigne());
    return ligne < NombreLignes() ? ligne : -1;
}

void TKtCustomSkinListe::PlacerBoutons() {
    const int32_t w = LargeurBarre() - 2;
    const int32_t x = ClientWidth() - LargeurBarre() + 1;
    int32_t y = 1;
    for (auto& b : FBoutonsInternes)
        if (b) b->BoundsRect = TRect{};
    for (TKtSkinListeBoutonImage* b : BoutonsBarre()) {
        b->BoundsRect = TRect{x, y, x + w, y + w};
        y += w + 1;
    }
}

TKtSkinListeBoutonImage* TKtCustomSkinListe::BoutonA(int32_t AX, int32_t AY) {
    PlacerBoutons();
    for (TKtSkinListeBoutonImage* b : BoutonsBarre())
        if (PtInRect(b->BoundsRect, TPoint{AX, AY})) return b;
    return nullptr;
}

TRect TKtCustomSkinListe::RectPiste() {
    PlacerBoutons();
    const auto boutons = BoutonsBarre();
    const int32_t haut = boutons.empty() ? 1 : boutons.back()->BoundsRect.Bottom + 1;
    const int32_t x = ClientWidth() - LargeurBarre() + 1;
    return TRect{x, haut, x + LargeurBarre() - 2, std::max(haut, ClientHeight() - 1)};
}

TRect TKtCustomSkinListe::RectCurseur() {
    const TRect piste = RectPiste();
    const int32_t total = std::max(1, NombreLignes());
    const int32_t vues = std::min(total, LignesVisibles());
    if (vues >= total) return piste;
    const int32_t h = piste.Height();
    const int32_t hc = std::max(MulDiv(8, CurrentPPI(), 96), MulDiv(h, vues, total));
    const int32_t course = std::max(0, h - hc);
    const int32_t haut =
        piste.Top + MulDiv(course, FPremiereLigne, std::max(1, PremiereLigneMax()));
    return TRect{piste.Left, haut, piste.Right, haut + hc};
}

// --- painting ---------------------------------------------------------------------------------

void TKtCustomSkinListe::Paint() {
    TCanvas& c = *Canvas();
    c.Font()->Assign(Font());
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(KtJeuxCouleurs::CouleurFond());
    c.FillRect(ClientRect());
    const TRect zone = ZoneLignes();
    const int32_t h = HauteurLigne();
    for (int32_t ligne = FPremiereLigne, y = zone.Top; ligne < NombreLignes() && y < zone.Bottom;
         ++ligne, y += h)
        DessinerLigne(c, ligne, TRect{zone.Left, y, zone.Right, y + h});
    DessinerBarre(c);
}

void TKtCustomSkinListe::DessinerBarre(TCanvas& ACanvas) {
    PlacerBoutons();
    const TRect cl = ClientRect();
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(KtJeuxCouleurs::CouleurFondPanneau());
    ACanvas.FillRect(TRect{cl.Right - LargeurBarre(), cl.Top, cl.Right, cl.Bottom});
    for (TKtSkinListeBoutonImage* b : BoutonsBarre())
        DessinerBouton(ACanvas, *b);
    ACanvas.Brush()->SetColor(KtJeuxCouleurs::CouleurFondSecondaire());
    ACanvas.FillRect(RectPiste());
    ACanvas.Brush()->SetColor(KtJeuxCouleurs::CouleurGrisMoyen());
    ACanvas.FillRect(RectCurseur());
}

void TKtCustomSkinListe::DessinerBouton(TCanvas& ACanvas, const TKtSkinListeBoutonImage& ABouton) {
    const bool bas = ABouton.Down && ABouton.GlypheBas.Initialized();
    TypeInfoChar glyphe = bas ? ABouton.GlypheBas : ABouton.Glyphe;
    if (glyphe.FontColor == clNone)
        glyphe.FontColor = KtJeuxCouleurs::CouleurPictogramme(ABouton.Enabled);
    const TColor fond =
        ABouton.Down ? KtJeuxCouleurs::CouleurSelection() : KtJeuxCouleurs::CouleurFondPanneau();
    KtDrawTessFont::DessinerGlyphe(ACanvas, ABouton.BoundsRect, glyphe, taCenter, taVerticalCenter,
                                   fond);
}

// --- mouse ------------------------------------------------------------------------------------

void TKtCustomSkinListe::MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX,
                                   int32_t AY) {
    TCustomControl::MouseDown(AButton, AShift, AX, AY);
    if (AButton != mbLeft) return;
    if (TKtSkinListeBoutonImage* b = BoutonA(AX, AY)) {
        b->Click();
        return;
    }
    const TRect piste = RectPiste();
    if (PtInRect(piste, TPoint{AX, AY})) {
        const TRect curseur = RectCurseur();
        if (AY < curseur.Top) SetPremiereLigne(FPremiereLigne - LignesVisibles());
        if (AY >= curseur.Bottom) SetPremiereLigne(FPremiereLigne + LignesVisibles());
        return;
    }
    const int32_t ligne = LigneA(AX, AY);
    if (ligne >= 0) ClicLigne(ligne, AX, AY, AShift);
}

void TKtCustomSkinListe::MouseMove(TShiftState AShift, int32_t AX, int32_t AY) {
    TCustomControl::MouseMove(AShift, AX, AY);
    if (TKtSkinListeBoutonImage* b = BoutonA(AX, AY)) {
        SetHint(b->Hint);
        return;
    }
    const int32_t ligne = LigneA(AX, AY);
    SetHint(ligne >= 0 ? TexteBulleLigne(ligne) : String());
}

bool TKtCustomSkinListe::DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) {
    if (TCustomControl::DoMouseWheel(AShift, AWheelDelta, AMousePos)) return true;
    SetPremiereLigne(FPremiereLigne - (AWheelDelta / 120) * LignesParCran);
    return true;
}

void TKtCustomSkinListe::Resize() {
    TCustomControl::Resize();
    SetPremiereLigne(FPremiereLigne);
}
