#include "CommunProduits/Affichage/controls/KtSkinPanel.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/I_Toast.h"
#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Messages.h"

KT_DEFINIR_CLASSE(TKtCustomSkinPanel, TCustomPanel, ISkinnable, ITransmetteurActivable,
                  ICommandesDebug, IInfoDebug)
KT_DEFINIR_CLASSE(TKtSkinPanel, TKtCustomSkinPanel)
KT_DEFINIR_MESSAGES(TKtCustomSkinPanel, KT_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd),
                    KT_MESSAGE(WM_SIZE, WMSize), KT_MESSAGE(WM_TIMER, WMTimer),
                    KT_MESSAGE(CM_FONTCHANGED, CMFontChanged),
                    KT_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged))

TKtCustomSkinPanel::TKtCustomSkinPanel(TComponent* AOwner)
    : TCustomPanel(AOwner), FSkinInformations(std::make_unique<TKtCustomSkinnable>(this)),
      FTransmetteurActivation(std::make_unique<TKtTransmetteurActivation>(this)) {
    FSkinInformations->SetOnInitialiseSkinData([this](TKtSkinData*) { SkinDataInitialisees(); });
    KtControlsUtils::PreparerControle(this, KtJeuxCouleurs::StyleElementsAucun);
    KtJeuxCouleurs::InitialiserPoliceDefaut(Font());
    SetColor(KtJeuxCouleurs::CouleurFondPanneau());
    SetBevelOuter(bvNone);
    SetBevelInner(bvNone);
    SetBevelWidth(1);
    SetBorderStyle(bsNone);
    SetBorderWidth(0);
    SetParentFont(false);
    SetShowCaption(false);
    SetParentColor(true);
    // The font set above announced a change: the format chosen starts here.
    FCaptionFormat = pcfDefault;
    FLabelRect = TRect();
}

TKtCustomSkinPanel::~TKtCustomSkinPanel() {
    ArreterMinuterie(IdMinuteriePostResizePanneau, FTimerPostResize);
    ArreterMinuterie(IdMinuterieToastPanneau, FTimerToast);
    FToast = nullptr;
    FSkinInformations.reset();
    FTransmetteurActivation.reset();
}

// --- caption ------------------------------------------------------------------------------------

void TKtCustomSkinPanel::SetText(const String& AValue) {
    TCustomPanel::SetText(String());
    if (!Name().empty() && AValue == Name()) return;
    if (AValue == FCaption) return;
    FCaption = AValue;
    Invalidate();
}

void TKtCustomSkinPanel::SetCaptionFormat(TypePCaptionFormat AValue) {
    FCaptionFormat = AValue;
    Invalidate();
}

void TKtCustomSkinPanel::Paint() {
    TCustomPanel::Paint();
    if (ShowCaption())
        KtShowCaption::DessinerCaption(*Canvas(), Color(), ClientRect(), FCaption, Alignment(),
                                       VerticalAlignment(), FCaptionFormat, FLabelRect);
    else
        FLabelRect = TRect();
    if (OnPaint) OnPaint(this);
}

void TKtCustomSkinPanel::CMFontChanged(TMessage& AMessage) {
    DispatchHerite(TKtCustomSkinPanel::ClassInfo(), AMessage);
    FCaptionFormat = pcfCustomized;
}

void TKtCustomSkinPanel::CreateWnd() {
    TCustomPanel::CreateWnd();
    if (FPremiereCreationFaite) return;
    FPremiereCreationFaite = true;
    Canvas()->SetFont(Font());
    ApresPremiereCreationHandle();
}

// --- skin data ----------------------------------------------------------------------------------

void TKtCustomSkinPanel::SkinDataInitialisees() {
    if (OnPostInitSkinData) OnPostInitSkinData(this);
}

void TKtCustomSkinPanel::InitSkinSiNecessaire() {
    if (FSkinInformations && !FSkinInformations->GetKtSkinData()) FSkinInformations->Init();
}

void TKtCustomSkinPanel::WMEraseBkgnd(TMessage& AMessage) {
    InitSkinSiNecessaire();
    DispatchHerite(TKtCustomSkinPanel::ClassInfo(), AMessage);
}

void TKtCustomSkinPanel::SetParent(TWinControl* AParent) {
    TCustomPanel::SetParent(AParent);
    if (ComponentState().EstVide() && FSkinInformations) FSkinInformations->InitSiNecessaire();
}

// --- enabling -----------------------------------------------------------------------------------

void TKtCustomSkinPanel::SetEnabled(bool AValue) {
    TCustomPanel::SetEnabled(AValue);
    if (FGestionActivation && FTransmetteurActivation)
        FTransmetteurActivation->MAJActivationDesDescandants(AValue);
}

TNotifyEvent TKtCustomSkinPanel::GetSurActivation() {
    return FTransmetteurActivation->GetSurActivationB();
}

void TKtCustomSkinPanel::SetSurActivation(const TNotifyEvent& AValeur) {
    FTransmetteurActivation->SetSurActivationB(AValeur);
}

void TKtCustomSkinPanel::MAJActivationDesDescandants(bool AActivation) {
    FTransmetteurActivation->MAJActivationDesDescandants(AActivation);
}

// --- resizing and timers ------------------------------------------------------------------------

void TKtCustomSkinPanel::DoPreResize() {
    if (OnPreResize) OnPreResize(this);
}

void TKtCustomSkinPanel::DoPostResize() {
    if (OnPostResize) OnPostResize(this);
    if (ShowCaption()) Invalidate();
}

void TKtCustomSkinPanel::WMSize(TMessage& AMessage) {
    const bool chargement = EnEtat(csLoading);
    if (!chargement) DoPreResize();
    DispatchHerite(TKtCustomSkinPanel::ClassInfo(), AMessage);
    // A burst of sizes restarts the same short timer: one notification after it.
    if (!chargement) DemarrerMinuterie(IdMinuteriePostResizePanneau, FTimerPostResize, 1);
}

void TKtCustomSkinPanel::WMTimer(TMessage& AMessage) {
    if (AMessage.WParam == IdMinuteriePostResizePanneau)
        TerminerPostResize();
    else if (AMessage.WParam == IdMinuterieToastPanneau)
        MasquerToast();
    else
        DispatchHerite(TKtCustomSkinPanel::ClassInfo(), AMessage);
}

void TKtCustomSkinPanel::CMVisibleChanged(TMessage& AMessage) {
    DispatchHerite(TKtCustomSkinPanel::ClassInfo(), AMessage);
    if (Visible() && FTimerPostResize != 0) TerminerPostResize();
}

void TKtCustomSkinPanel::TerminerPostResize() {
    ArreterMinuterie(IdMinuteriePostResizePanneau, FTimerPostResize);
    DoPostResize();
}

void TKtCustomSkinPanel::DemarrerMinuterie(uintptr_t AId, uintptr_t& AHandle, uint32_t AMs) {
    ArreterMinuterie(AId, AHandle);
    if (HandleAllocated()) AHandle = SetTimer(Handle(), AId, AMs);
}

void TKtCustomSkinPanel::ArreterMinuterie(uintptr_t AId, uintptr_t& AHandle) {
    if (AHandle == 0) return;
    AHandle = 0;
    if (HandleAllocated() && !EnEtat(csDestroying)) KillTimer(Handle(), AId);
}

// --- toast --------------------------------------------------------------------------------------

void TKtCustomSkinPanel::CreerToastSiNecessaire() {
    if (FToast) return;
    using namespace I_InstanciateursServicesComposants;
    if (Ref<IInstanciateursServicesComposants> services = InstanciateursServicesComposants())
        if (Ref<IInstanciateurToast> instanciateur = services->GetInstanciateurToast())
            instanciateur->Instancier(FToast, this);
}

void TKtCustomSkinPanel::AfficherToast(uint8_t AGenre, const String& ATexte, uint8_t APosition) {
    CreerToastSiNecessaire();
    if (FToast) FToast->Afficher(AGenre, ATexte, APosition);
}

void TKtCustomSkinPanel::AfficherToast(uint8_t AGenre, const String& ATexte, uint8_t APosition,
                                       int32_t ADuree) {
    AfficherToast(AGenre, ATexte, APosition);
    if (FToast) DemarrerMinuterie(IdMinuterieToastPanneau, FTimerToast, uint32_t(ADuree));
}

void TKtCustomSkinPanel::AfficherToastDansRect(uint8_t AGenre, const String& ATexte,
                                               const TRect& ARect, int32_t ADuree) {
    CreerToastSiNecessaire();
    if (!FToast) return;
    FToast->DemanderPosition(TPoint{ARect.Left, ARect.Bottom});
    FToast->Afficher(AGenre, ATexte, 3);
    DemarrerMinuterie(IdMinuterieToastPanneau, FTimerToast, uint32_t(ADuree));
}

void TKtCustomSkinPanel::MasquerToast() {
    if (FToast && FToast->Visible()) FToast->Masquer();
    ArreterMinuterie(IdMinuterieToastPanneau, FTimerToast);
}

bool TKtCustomSkinPanel::ToastVisible() const {
    return FToast && FToast->Visible();
}

IToast* TKtCustomSkinPanel::Toast() const {
    return FToast.Get();
}

// --- debug --------------------------------------------------------------------------------------

std::unique_ptr<TypeDicoDebug> TKtCustomSkinPanel::GetInfosDebug(TypesDebugGenerique) {
    auto dico = std::make_unique<TypeDicoDebug>();
    if (!FSkinInformations)
        dico->Ajouter(dgErreur, TexteErreurDebug(u"KtSkinInformations NIL"));
    else if (TKtSkinData* donnees = FSkinInformations->GetKtSkinData())
        dico->Ajouter(dgInfos, Format(u"<div>JeuCouleur: %s</div>", {donnees->JeuxCouleurs.Nom}));
    else
        dico->Ajouter(dgErreur, TexteErreurDebug(u"KtSkinInformations.KtSkinData NIL"));
    if (ShowCaption()) dico->Ajouter(dgInfos, u"LabelRect: " + RectEnTexte(FLabelRect));
    return dico;
}

std::unique_ptr<TDbgCommandList> TKtCustomSkinPanel::GetCommandesDebug() {
    auto liste = std::make_unique<TDbgCommandList>();
    const auto action = TDbgCommand::TCmdProc::De<&TKtCustomSkinPanel::ExecuterShowCaption>(this);
    liste->AjouterCommande(u"ShowCaption := True", action, 1, nullptr);
    liste->AjouterCommande(u"ShowCaption := False", action, 0, nullptr);
    return liste;
}

void TKtCustomSkinPanel::ExecuterShowCaption(const TDbgCommand& ACommande) {
    SetShowCaption(ACommande.Tag > 0);
}
