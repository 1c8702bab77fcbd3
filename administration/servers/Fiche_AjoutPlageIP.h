#pragma once
// The dialog that enters one IPv4 or IPv6 address block (first address and mask) or one
// range of addresses (first and last), which it turns into address blocks. The editing
// record of address blocks (EditionBlocsIp) opens it.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "communication/AdresseIp.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <vector>

class TKtButton;
class TKtComboBox;
class TKtGroupBox;
class TKtLabel;
class TKtListBox;
class TKtPanelEdit;
class TKtRadioButton;
class TKtSkinPanel;

namespace Fiche_AjoutPlageIP {
extern const TChaineRessource RS_AdresseInvalide;     // "Adresse invalide"
extern const TChaineRessource RS_UniquementAdresse_S; // "Uniquement l'adresse IP %s"
extern const TChaineRessource RS_AdressesDeA_SS;      // "Adresses IP de %0:s à %1:s"
// The longest address typed: an IPv6 address in full form.
constexpr int32_t LongueurAdresseMax = 39;

// "/" + i + ";" + the mask of prefix i as an IPv4 address [+ ";" + what it stands for].
String ItemMasqueIPv4(int32_t APrefixe);
// "Uniquement l'adresse IP %s" for a single address, else "Adresses IP de %0:s à %1:s", both
// addresses in full form.
String TexteIndicationBloc(const TypeBlocIp& ABloc);
// The position of the last set bit from the start (1 .. 8 x length), 0 for zeros: a shorter
// prefix would cut set bits of the address.
int32_t LongueurPrefixeMinimale(const TypeAdresseIp& AAdresse);
} // namespace Fiche_AjoutPlageIP

class TFicheAjoutePlageIP : public TKtSkinForm {
    KT_CLASSE(TFicheAjoutePlageIP, TKtSkinForm)
public:
    explicit TFicheAjoutePlageIP(TComponent* AOwner);
    ~TFicheAjoutePlageIP() override;

    // --- published, as the form lays them out ---
    TKtButton* btnOk = nullptr;
    TKtButton* btnAnnuler = nullptr;
    TKtGroupBox* KtGroupBox1 = nullptr;
    TKtSkinPanel* pnlConfigMasque = nullptr;
    TKtLabel* lblInformationsBloc = nullptr;
    TKtLabel* lblAdresseDebut = nullptr;
    TKtPanelEdit* KtPanelEditIPDebut = nullptr;
    TKtLabel* KtLabel3 = nullptr;
    TKtLabel* lblMasque = nullptr;
    TKtComboBox* icmbxMasque = nullptr;
    TKtLabel* lblIndicationPlageAutorisee = nullptr;
    TKtSkinPanel* pnlConfigPlage = nullptr;
    TKtLabel* lblInformationsPlage = nullptr;
    TKtLabel* lblPlageDebut = nullptr;
    TKtPanelEdit* KtPanelEditPlageDebut = nullptr;
    TKtLabel* lblPlageFin = nullptr;
    TKtPanelEdit* KtPanelEditPlageFin = nullptr;
    TKtLabel* lblPlagesAutorisees = nullptr;
    TKtListBox* ilstbxMasquesAAjouter = nullptr;
    TKtSkinPanel* KtSkinPanel1 = nullptr;
    TKtRadioButton* irdbtnConfigMasque = nullptr;
    TKtRadioButton* irdbtnConfigPlage = nullptr;

    void KtSkinFormCreate(TObject* Sender);
    void RadioConfigClick(TObject* Sender);
    void KtPanelEditIPDebutClick(TObject* Sender);
    void KtPanelEditPlageClick(TObject* Sender);
    void icmbxMasqueSelect(TObject* Sender);
    void btnOkClick(TObject* Sender);
    void btnAnnulerClick(TObject* Sender);

    // What a validated input does: the first address of the block, or an address of the
    // range (ADebut: its first); "Adresse invalide" and nothing changes for no address.
    void ValiderAdresseBloc(const String& ATexte);
    void ValiderAdressePlage(bool ADebut, const String& ATexte);
    // The mask list offers the prefixes from the full length down to AMinimum; AChoisi is
    // selected.
    void RemplirMasques(int32_t AChoisi, int32_t AMinimum);
    // The block is the current address masked to the prefix of the selected item.
    void AppliquerMasque();
    void AfficherBlocsPlage();
    // The dialog shows that block (its first address, its prefix, its range).
    void EditerBloc(const TypeBlocIp& ABloc);
    // In block mode the current block, in range mode the blocks of the current range
    // ("Plage d'adresses IP vide." when its last address is below the first).
    std::vector<TypeBlocIp> BlocsSaisis() const;

    bool ModeBloc() const;
    const TypeBlocIp& Bloc() const { return FBloc; }
    const TypePlageIp& Plage() const { return FPlage; }
    // The items of the mask list, for the family of the current address.
    const std::vector<String>& ItemsMasquesIPv4() const { return FMasquesIPv4; }

protected:
    void ChoisirMode(bool ABloc);

private:
    void IcmbxMasqueDrawItem(int32_t AIndex, const TRect& ARect);
    int32_t LongueurComplete() const;

    std::vector<String> FMasquesIPv4;
    std::vector<String> FMasquesIPv6;
    TypeBlocIp FBloc;
    TypePlageIp FPlage;
    int32_t FX0 = 0, FX1 = 0, FX2 = 0, FLargeurItem = 0;
};
