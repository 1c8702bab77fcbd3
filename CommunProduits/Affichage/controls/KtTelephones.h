#pragma once
// A person's telephone numbers: one line per kind shown (home, mobile, office, fax), each with
// the kind's glyph, the country dialling code and the number; the mobile line may carry an
// "SMS" box. The values are kept as digits only; the layout is redone at the next paint.

#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "foundation/values/Type_Telephone.h"

#include <array>
#include <cstdint>
#include <functional>

class TKtCheckBox;
class TKtIndiceTelephoniqueEdit;
class TKtLabel;
class TKtNumTelephoneEdit;
class TKtTelephonesEdit;

using TProcedureNumeroDuGenreChanged =
    std::function<void(TypeGenreTelephone AGenre, const String& AValeur)>;
using TProcedureIndicatifDuGenreChanged =
    std::function<void(TypeGenreTelephone AGenre, const String& AValeur)>;
using TProcedureAccepteSMSChanged = std::function<void(bool AAccepteSMS)>;

namespace KtTelephones {
// The icon-font glyph drawn at the left of a kind's line.
Char GlypheDuGenre(TypeGenreTelephone AGenre);
} // namespace KtTelephones

// One line: glyph, code, number and, on the mobile line with SMS management, the box.
class TPanelTelephoneEdition : public TKtCustomSkinPanel {
    KT_CLASSE(TPanelTelephoneEdition, TKtCustomSkinPanel)
public:
    TPanelTelephoneEdition(TKtTelephonesEdit* AOwner, TypeGenreTelephone AGenre);

    const String& Numero() const { return FNumero; }
    void SetNumero(const String& AValue) { FNumero = AValue; }
    const String& Indicatif() const { return FIndicatif; }
    void SetIndicatif(const String& AValue) { FIndicatif = AValue; }
    bool GestionSMS() const { return FGestionSMS; }
    void SetGestionSMS(bool AValue);
    bool AccepteSMS() const { return FAccepteSMS; }
    void SetAccepteSMS(bool AValue);
    TypeGenreTelephone Genre() const { return FGenre; }

    // The right edge of the number, with the box beside it when shown (sizes first).
    int32_t LargeurNecessaire();
    void ChangeScale(int32_t AM, int32_t AD) override;

    TKtNumTelephoneEdit* EditNumero() const { return FEditNumero; }
    TKtIndiceTelephoniqueEdit* EditIndicatif() const { return FEditIndicatif; }
    TKtCheckBox* CaseSMS() const { return FCaseSMS; }

    // Sender: the line.
    TNotifyEvent OnAccepteSMSChange;
    TNotifyEvent OnNumeroChange;
    TNotifyEvent OnIndicatifChange;

protected:
    void Paint() override;

private:
    void Actualiser();
    void Dimensionner();
    void NumeroModifie();
    void IndicatifModifie();
    void CaseSMSClic();

    TKtNumTelephoneEdit* FEditNumero = nullptr;
    TKtIndiceTelephoniqueEdit* FEditIndicatif = nullptr;
    TKtCheckBox* FCaseSMS = nullptr;
    String FNumero;
    String FIndicatif;
    TypeGenreTelephone FGenre;
    bool FGestionSMS = false;
    bool FAccepteSMS = false;
};

class TKtTelephonesEdit : public TKtCustomSkinPanel {
    KT_CLASSE(TKtTelephonesEdit, TKtCustomSkinPanel)
public:
    explicit TKtTelephonesEdit(TComponent* AOwner);

    // Digits only; empty for a kind outside the four.
    String GetNumero(TypeGenreTelephone AGenre) const;
    String GetIndicatif(TypeGenreTelephone AGenre) const;
    // A new layout only when the stored digits change.
    void SetNumero(TypeGenreTelephone AGenre, const String& AValeur);
    void SetIndicatif(TypeGenreTelephone AGenre, const String& AValeur);
    const TypeTelephone& Telephone(TypeGenreTelephone AGenre) const;

    TypeGenresTelephones GenreTelephones() const { return FGenres; }
    void SetGenreTelephones(TypeGenresTelephones AValue);
    bool GestionSMS() const { return FGestionSMS; }
    void SetGestionSMS(bool AValue);
    // Follows the mobile line's box.
    bool AccepteSMS() const { return FAccepteSMS; }

    // Every number and code emptied.
    void Vider();
    // The layout is redone at the next paint.
    void Reorganiser();
    bool AReorganiser() const { return FAReorganiser; }

    TPanelTelephoneEdition* Panneau(TypeGenreTelephone AGenre) const;
    TKtLabel* Libelle() const { return FLabel; }

    void SetName(const String& ANewName) override;
    void ChangeScale(int32_t AM, int32_t AD) override;

    TProcedureNumeroDuGenreChanged NumeroDuGenreChanged;
    TProcedureIndicatifDuGenreChanged IndicatifDuGenreChanged;
    TProcedureAccepteSMSChanged AccepteSMSChanged;

protected:
    void Paint() override;

private:
    void MiseEnPlace();
    void Dimensionner();
    void NumeroModifie(TObject* ALigne);
    void IndicatifModifie(TObject* ALigne);
    void AccepteSMSModifie(TObject* ALigne);

    bool FGestionSMS = false;
    bool FAccepteSMS = false;
    TKtLabel* FLabel = nullptr;
    bool FEnPlacement = false;
    std::array<TypeTelephone, 4> FTelephones;
    bool FAReorganiser = true;
    // Owned through the component tree, in kind order.
    std::array<TPanelTelephoneEdition*, 4> FPanneaux{};
    TypeGenresTelephones FGenres;
};
