#include "CommunProduits/Affichage/controls/KtEditPassword.h"

#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "foundation/system/OffuscationMemoire.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/Messages.h"

KT_DEFINIR_CLASSE(TKtEditPassword, TKtEdit, IInfoDebug)
KT_DEFINIR_MESSAGES(TKtEditPassword, KT_MESSAGE(WM_COPY, WMCopierCouper),
                    KT_MESSAGE(WM_CUT, WMCopierCouper), KT_MESSAGE(WM_CONTEXTMENU, WMContextMenu))

TKtEditPassword::TKtEditPassword(TComponent* AOwner) : TKtEdit(AOwner) {
    SetPasswordChar(FCaractereMasque);
    SetIcone(String(1, C_icon_eye_open), clNone);
}

// The typed text is not left behind in the control's memory.
TKtEditPassword::~TKtEditPassword() {
    OnChange = nullptr;
    EffacerMotDePasse();
}

void TKtEditPassword::DefinirCaractereMasque(Char AC) {
    if (AC == FCaractereMasque) return;
    FCaractereMasque = AC;
    SetPasswordChar(AC);
}

TypeMotDePasseOffusque TKtEditPassword::MotDePasseOffusque() const {
    // Not through Affecter, which trims: a password is kept as typed.
    TypeMotDePasseOffusque r;
    r.ValeurOffusquee = OffuscationMemoire::OffusquerChaine(Text());
    r.ModeComparaison = TypeMotDePasseOffusque::ModeParDefaut();
    return r;
}

void TKtEditPassword::AffecterMotDePasse(const TypeMotDePasseOffusque& AMotDePasse) {
    String clair = AMotDePasse.EnClair();
    SetText(clair);
    OffuscationMemoire::Effacer(clair);
}

void TKtEditPassword::EffacerMotDePasse() {
    OffuscationMemoire::Effacer(FText);
    SetText(String());
}

std::unique_ptr<TypeDicoDebug> TKtEditPassword::GetInfosDebug(TypesDebugGenerique) {
    auto dico = std::make_unique<TypeDicoDebug>();
    dico->Ajouter(dgInfos, u"Saisie de mot de passe : contenu non affiché");
    return dico;
}

// --- the eye -------------------------------------------------------------------------------------

bool TKtEditPassword::ButtonVisible() {
    return !Text().empty() && Entre();
}

void TKtEditPassword::CurseurEnFin() {
    Perform(EM_SETSEL, Text().size(), static_cast<LPARAM>(Text().size()));
}

void TKtEditPassword::DoButtonDown() {
    TKtEdit::DoButtonDown();
    if (!ButtonVisible()) return;
    if (PasswordChar() != 0) FCaractereMasque = PasswordChar();
    FEnClair = true;
    SetPasswordChar(0);
    CurseurEnFin();
}

// Masked again even when the eye went meanwhile (the field emptied or left).
void TKtEditPassword::DoButtonUp() {
    TKtEdit::DoButtonUp();
    if (!FEnClair) return;
    FEnClair = false;
    SetPasswordChar(FCaractereMasque != 0 ? FCaractereMasque : u'*');
    CurseurEnFin();
}

void TKtEditPassword::Change() {
    TKtEdit::Change();
    if (Focused()) DessinerCadre();
}

// --- nothing of the text leaves by the clipboard --------------------------------------------

void TKtEditPassword::KeyDown(uint16_t& AKey, TShiftState AShift) {
    const bool ctrl = AShift.Contient(ssCtrl);
    const bool copie = (ctrl && (AKey == 'C' || AKey == 'X' || AKey == VK_INSERT)) ||
                       (AShift.Contient(ssShift) && AKey == VK_DELETE);
    if (copie) {
        AKey = 0;
        return;
    }
    TKtEdit::KeyDown(AKey, AShift);
}

void TKtEditPassword::KeyPress(Char& AKey) {
    TKtEdit::KeyPress(AKey);
    // Ctrl+C and Ctrl+X, as the system or as the letter with Ctrl held.
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    if (AKey == 3 || AKey == 24 ||
        (ctrl && (AKey == u'c' || AKey == u'C' || AKey == u'x' || AKey == u'X')))
        AKey = 0;
}

void TKtEditPassword::WMCopierCouper(TMessage&) {}

// The widget's own menu would offer to copy a password shown in clear.
void TKtEditPassword::WMContextMenu(TMessage& AMessage) {
    DispatchHerite(TKtEditPassword::ClassInfo(), AMessage);
    if (FEnClair) AMessage.Result = 1;
}
