#pragma once
// The content of the boxes without a control of their own: one HTML text (message title,
// message, question title, question) in a viewer, then the check boxes, radio buttons and
// choice buttons the caller adds, in display order with keys, then one optional check box at
// the bottom. The whole stays within 450 pixels of height at 96 dpi; the text gets what the
// added controls and the bottom check box leave.

#include "CommunProduits/Affichage/base/KtFrame.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"

#include <array>
#include <cstdint>
#include <memory>

class TButtonControl;
class TKtCheckBox;
class TKtHTMLViewer;
class TKtSkinPanel;
class TStringList;

// Marks the choice buttons of the frame.
class TButtonChoix : public TKtButton {
    KT_CLASSE(TButtonChoix, TKtButton)
public:
    using TKtButton::TKtButton;
};

class TFrameNCheckBox : public TKtFrame {
    KT_CLASSE(TFrameNCheckBox, TKtFrame)
public:
    enum TypeTexte : uint8_t {
        ttTitreMessage,
        ttTexteMessage,
        ttTitreQuestion,
        ttTexteQuestion,
        ttTexteCheckBoxBas
    };
    static constexpr int32_t HauteurMaximale = 450;

    explicit TFrameNCheckBox(TComponent* AOwner);
    ~TFrameNCheckBox() override;
    void AfterConstruction() override;

    const String& Texte(TypeTexte ANumero) const { return FTextes[ANumero]; }
    // Stored trimmed of the characters up to the space; the frame rebuilt when it changed.
    void SetTexte(TypeTexte ANumero, const String& AValue);
    // The message text is HTML; applies from the next text change.
    bool DisplayHTML() const { return FDisplayHTML; }
    void SetDisplayHTML(bool AValue) { FDisplayHTML = AValue; }
    // The HTML text of the four texts, as the viewer was given it.
    String TexteHtml() const;

    // Each owned by the frame, inserted at APosition when it lies in the list, else appended;
    // its key is ANom, or its caption when ANom is empty. ANiveau indents it.
    TButtonControl* AjouterUneCheckBox(const String& ATexte, int32_t ANiveau, const String& ANom,
                                       int32_t APosition, bool AChecked, TNotifyEvent AOnClick);
    TButtonControl* AjouterUnRadioButton(const String& ATexte, int32_t ANiveau, const String& ANom,
                                         int32_t APosition, bool AChecked, TNotifyEvent AOnClick);
    TButtonChoix* AjouterUnBouton(const String& ATitre, const String& ANom, int32_t APosition,
                                  TNotifyEvent AOnClick);
    // The first added control whose key is ANom, case ignored; null when none.
    TButtonControl* Controle(const String& ANom) const;
    // The added controls in display order, their keys beside.
    int32_t NombreControles() const;
    TButtonControl* IemeControle(int32_t AIndex) const;
    String IemeCle(int32_t AIndex) const;

    TKtCheckBox* CheckBoxBas() const { return FCheckBoxBas; }
    TKtSkinPanel* PanelCheckBox() const { return FPanelCheckBox; }
    TKtHTMLViewer* HTMLViewer() const { return FHTMLViewer; }

private:
    friend void RessourceFrameNCheckBox(TFrameNCheckBox& AFrame);

    TButtonControl* Ajouter(TButtonControl* AControle, int32_t ANiveau, const String& ANom,
                            int32_t APosition);
    template <class TCoche>
    TCoche* CreerCoche(const String& ATexte, bool AChecked, TNotifyEvent AOnClick);
    void DisposerPanneau();
    void Reconstruire();
    int32_t HauteurTexteDisponible() const;

    TKtCheckBox* FCheckBoxBas = nullptr;
    TKtSkinPanel* FPanelCheckBox = nullptr;
    TKtHTMLViewer* FHTMLViewer = nullptr;
    std::array<String, 5> FTextes;
    std::unique_ptr<TStringList> FControles;
    bool FDisplayHTML = false;
};

namespace KtSkinCadreNCheckBox {

// The HTML text of the message title, message text, question title and question text: the
// titles bold, the message text raw when AMessageHtml, the others escaped; empty ones left
// out, the others joined with "<br />".
String ConstruireHtml(const String& ATitreMessage, const String& ATexteMessage,
                      const String& ATitreQuestion, const String& ATexteQuestion,
                      bool AMessageHtml);

} // namespace KtSkinCadreNCheckBox
