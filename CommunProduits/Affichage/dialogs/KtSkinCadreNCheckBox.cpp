/*
 * Lays out a frame of top-aligned children: an HTML viewer, a panel for added controls and a
 * bottom check box. The form resource creates them, AfterConstruction hides the panel and the
 * check box, and the other methods rely on the pointers it stored. Changed texts and added
 * controls both end in Reconstruire, which fits the viewer into the height the others leave and
 * restores the stacking order. The string list FControles pairs each added control with its key,
 * and its order is the display order.
 */
#include "CommunProduits/Affichage/dialogs/KtSkinCadreNCheckBox.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Curseurs.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>
#include <vector>

KT_DEFINIR_CLASSE(TButtonChoix, TKtButton)
KT_DEFINIR_CLASSE(TFrameNCheckBox, TKtFrame)

namespace {

// The bottom margin is not touched and keeps the value it had.
void AlignerEnHaut(TControl* AControle, int32_t AGauche, int32_t AHaut, int32_t ADroite) {
    AControle->SetAlign(alTop);
    AControle->SetAlignWithMargins(true);
    AControle->Margins()->SetLeft(AGauche);
    AControle->Margins()->SetTop(AHaut);
    AControle->Margins()->SetRight(ADroite);
}

int32_t HauteurAvecMarges(const TControl* AControle) {
    return AControle->Height() + AControle->Margins()->Top() + AControle->Margins()->Bottom();
}

// AStyle is put straight after the tag name, so it must be empty or begin with a space. ATexte is
// inserted as it is: escaping is the caller's part.
String Div(const String& AStyle, const String& ATexte) {
    return u"<div" + AStyle + u">" + ATexte + u"</div>";
}

} // namespace

// Its design at 96 dpi, children in their order of creation.
void RessourceFrameNCheckBox(TFrameNCheckBox& AFrame) {
    OuvrirFiche(AFrame, {.HorzScrollBarVisible = false,
                         .VertScrollBarVisible = false,
                         .Size = TSize{418, 156},
                         .Padding = TRect{15, 0, 0, 0}});

    auto* bas = plateforme::EnfantFiche<TKtCheckBox>(AFrame, &AFrame, u"FCheckBoxBas", alNone);
    AlignerEnHaut(bas, 0, 15, 0);
    bas->SetAutoSize(true);
    bas->SetWordWrap(true);
    bas->SetTargetWidth(91);
    AFrame.FCheckBoxBas = bas;

    auto* panneau =
        plateforme::EnfantFiche<TKtSkinPanel>(AFrame, &AFrame, u"FPanelCheckBox", alNone);
    // Passing the panel's own top margin keeps its default while left and right are set.
    AlignerEnHaut(panneau, 15, panneau->Margins()->Top(), 0);
    panneau->Margins()->SetBottom(0);
    AFrame.FPanelCheckBox = panneau;

    auto* v = plateforme::EnfantFiche<TKtHTMLViewer>(AFrame, &AFrame, u"HTMLViewer", alNone);
    AlignerEnHaut(v, 0, v->Margins()->Top(), 0);
    v->VertScrollBar()->Tracking = true;
    v->VertScrollBar()->SetVisible(false);
    v->SetCursorEdit(crHandPoint);
    AFrame.FHTMLViewer = v;
}

KT_RESSOURCE_FICHE(TFrameNCheckBox, RessourceFrameNCheckBox)

namespace KtSkinCadreNCheckBox {

String ConstruireHtml(const String& ATitreMessage, const String& ATexteMessage,
                      const String& ATitreQuestion, const String& ATexteQuestion,
                      bool AMessageHtml) {
    static const String gras = u" style=\"font-weight: bold;\"";
    std::vector<String> parties;
    auto ajouter = [&](const String& ATexte, const String& AStyle, bool ABrut) {
        // An empty text adds no part, so it leaves no stray line break either.
        if (ATexte.empty()) return;
        parties.push_back(Div(AStyle, ABrut ? ATexte : KtHTMLUtils::TexteVersHtmlLF(ATexte)));
    };
    ajouter(ATitreMessage, gras, false);
    ajouter(ATexteMessage, u"", AMessageHtml);
    ajouter(ATitreQuestion, gras, false);
    ajouter(ATexteQuestion, u"", false);
    String html;
    // The break goes only between parts: a message title and a question alone give two blocks with
    // one "<br />" between them.
    for (const String& p : parties)
        html += (html.empty() ? u"" : u"<br />") + p;
    return html;
}

} // namespace KtSkinCadreNCheckBox

TFrameNCheckBox::TFrameNCheckBox(TComponent* AOwner)
    : TKtFrame(AOwner), FControles(std::make_unique<TStringList>()) {}

TFrameNCheckBox::~TFrameNCheckBox() = default;

// The children exist once the resource is read.
void TFrameNCheckBox::AfterConstruction() {
    TKtFrame::AfterConstruction();
    SetParentColor(true);
    // The panel stays hidden until the first control is added, so it takes no height from the
    // text.
    FPanelCheckBox->SetVisible(false);
    FCheckBoxBas->SetCaption(u"");
    FCheckBoxBas->SetVisible(false);
    // HauteurTexteDisponible reads this constraint back rather than the constant, so a later
    // change of the constraint is followed.
    Constraints()->SetMaxHeight(HauteurMaximale);
}

void TFrameNCheckBox::SetTexte(TypeTexte ANumero, const String& AValue) {
    const String texte(Trim(AValue));
    // Compared after trimming, so a text that differs only by outer blanks rebuilds nothing.
    // DisplayHTML does not take part in the test: set it before the text it applies to.
    if (texte == FTextes[ANumero]) return;
    FTextes[ANumero] = texte;
    Reconstruire();
}

String TFrameNCheckBox::TexteHtml() const {
    return KtSkinCadreNCheckBox::ConstruireHtml(FTextes[ttTitreMessage], FTextes[ttTexteMessage],
                                                FTextes[ttTitreQuestion], FTextes[ttTexteQuestion],
                                                FDisplayHTML);
}

// What the frame's height leaves to the text once the added controls and the bottom check
// box have theirs.
int32_t TFrameNCheckBox::HauteurTexteDisponible() const {
    // With a maximum of 450, viewer margins of 3 and 3, and a visible check box taking 35 with its
    // margins, the text gets 409. Hidden children take nothing.
    int32_t hauteur = Constraints()->MaxHeight() - FHTMLViewer->Margins()->Top() -
                      FHTMLViewer->Margins()->Bottom();
    if (FCheckBoxBas->Visible()) hauteur -= HauteurAvecMarges(FCheckBoxBas);
    if (FPanelCheckBox->Visible()) hauteur -= HauteurAvecMarges(FPanelCheckBox);
    return std::max(0, hauteur);
}

void TFrameNCheckBox::Reconstruire() {
    // The check box gets its visibility first because HauteurTexteDisponible counts it only when
    // visible.
    FCheckBoxBas->SetVisible(!FTextes[ttTexteCheckBoxBas].empty());
    FCheckBoxBas->SetCaption(FTextes[ttTexteCheckBoxBas]);
    const String html = TexteHtml();
    FHTMLViewer->SetVisible(!html.empty());
    if (!html.empty()) {
        // The bounds apply while the HTML is loaded and are put back to 0, 0 just after.
        FHTMLViewer->DefinirTailleAuto(FHTMLViewer->Width(), HauteurTexteDisponible());
        FHTMLViewer->SetHTMLString(html);
        FHTMLViewer->DefinirTailleAuto(0, 0);
    }
    // Top-aligned controls stack by position, and one that becomes visible again could land
    // elsewhere, so the order is stated anew at each rebuild.
    TControl* const ordre[] = {FHTMLViewer, FPanelCheckBox, FCheckBoxBas};
    OrdonnerControlesAlignes(ordre);
}

// --- added controls ------------------------------------------------------------------------

template <class TCoche>
TCoche* TFrameNCheckBox::CreerCoche(const String& ATexte, bool AChecked, TNotifyEvent AOnClick) {
    FPanelCheckBox->SetVisible(true);
    auto* coche = Creer<TCoche>(this);
    coche->SetWordWrap(true);
    coche->SetChecked(AChecked);
    coche->SetCaption(ATexte);
    // Assigned after SetChecked, so setting the initial state cannot reach the caller's handler.
    coche->OnClick = std::move(AOnClick);
    coche->SetTargetHeight(Height());
    return coche;
}

TButtonControl* TFrameNCheckBox::AjouterUneCheckBox(const String& ATexte, int32_t ANiveau,
                                                    const String& ANom, int32_t APosition,
                                                    bool AChecked, TNotifyEvent AOnClick) {
    auto* coche = CreerCoche<TKtCheckBox>(ATexte, AChecked, std::move(AOnClick));
    return Ajouter(coche, ANiveau, ANom, APosition);
}

TButtonControl* TFrameNCheckBox::AjouterUnRadioButton(const String& ATexte, int32_t ANiveau,
                                                      const String& ANom, int32_t APosition,
                                                      bool AChecked, TNotifyEvent AOnClick) {
    auto* radio = CreerCoche<TKtRadioButton>(ATexte, AChecked, std::move(AOnClick));
    return Ajouter(radio, ANiveau, ANom, APosition);
}

TButtonChoix* TFrameNCheckBox::AjouterUnBouton(const String& ATitre, const String& ANom,
                                               int32_t APosition, TNotifyEvent AOnClick) {
    FPanelCheckBox->SetVisible(true);
    auto* bouton = Creer<TButtonChoix>(this);
    bouton->SetGroupeAlignement(taLeftJustify);
    bouton->SetCaption(ATitre);
    bouton->OnClick = std::move(AOnClick);
    Ajouter(bouton, 0, ANom, APosition);
    return bouton;
}

TButtonControl* TFrameNCheckBox::Ajouter(TButtonControl* AControle, int32_t ANiveau,
                                         const String& ANom, int32_t APosition) {
    // The indent is a multiple of the control's own left margin, read before it is overwritten:
    // level 2 with a margin of 3 gives 6, level 0 gives 0.
    AlignerEnHaut(AControle, ANiveau * AControle->Margins()->Left(), 0, 0);
    AControle->SetParent(FPanelCheckBox);
    // The caption must be set before this call, as it serves as key when ANom is empty. Keys may
    // repeat.
    const String cle = ANom.empty() ? AControle->Caption() : ANom;
    // A position equal to the count, or a negative one, appends.
    if (APosition >= 0 && APosition < FControles->Count())
        FControles->InsertObject(APosition, cle, AControle);
    else
        FControles->AddObject(cle, AControle);
    // The panel's height has to be settled first, since Reconstruire subtracts it from the room
    // for the text.
    DisposerPanneau();
    Reconstruire();
    return AControle;
}

// The choice buttons keep their own width; the controls stacked in list order.
void TFrameNCheckBox::DisposerPanneau() {
    std::vector<TControl*> ordre;
    for (int i = 0; i < FControles->Count(); ++i) {
        TButtonControl* c = IemeControle(i);
        if (auto* bouton = dynamic_cast<TButtonChoix*>(c)) {
            // A top-aligned control fills the width, so the unused part becomes its right margin:
            // a panel 400 wide, a left margin of 3 and a computed width of 120 give 277. A button
            // wider than the panel gets 0.
            const int32_t reste =
                FPanelCheckBox->Width() - bouton->Margins()->Left() - bouton->TailleCalculee().cx;
            bouton->Margins()->SetRight(std::max(0, reste));
        }
        ordre.push_back(c);
    }
    FPanelCheckBox->SetHeight(OrdonnerControlesAlignes(ordre));
}

TButtonControl* TFrameNCheckBox::Controle(const String& ANom) const {
    const int index = FControles->IndexOf(ANom);
    return index < 0 ? nullptr : IemeControle(index);
}

int32_t TFrameNCheckBox::NombreControles() const {
    return FControles->Count();
}

TButtonControl* TFrameNCheckBox::IemeControle(int32_t AIndex) const {
    // The cast holds because Ajouter is what fills the list, with button controls only. The index
    // is not checked here.
    return static_cast<TButtonControl*>(FControles->Objects(AIndex));
}

String TFrameNCheckBox::IemeCle(int32_t AIndex) const {
    return (*FControles)[AIndex];
}
