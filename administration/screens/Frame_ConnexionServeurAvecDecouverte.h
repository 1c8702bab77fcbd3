#pragma once
// A server's address and TCP port in two panel edits, edited in place, and a button that
// searches the servers of the local network. The screens that embed it give the labels'
// captions and are told of the changes.

#include "CommunProduits/Affichage/base/KtSkinFrame.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <functional>

class TKtFlatBoutonImage;
class TKtPanelEdit;
class TLabel;

class IInformationApplication;
struct TypeAffichageServeurUDP;
struct TypeCriteresRechercheUDP;
struct TypeParametresRechercheUDPClient;

class TFrame_ConnexionServeurAvecDecouverte : public TKtSkinFrame {
    KT_CLASSE(TFrame_ConnexionServeurAvecDecouverte, TKtSkinFrame)
public:
    explicit TFrame_ConnexionServeurAvecDecouverte(TComponent* AOwner);

    // Shows the search label and button and keeps what the search is to be given.
    void ActiverRechercheUDP(int32_t AN, int32_t AMasqueProduits, int32_t AMasqueGenres,
                             bool AAvecNomBase, const String& ATitre, const String& AConsigne);
    // The address and the port shown (the port kept), and the two edits and the search
    // button enabled or not.
    void AfficherServeur(const String& AAdresse, uint16_t APort, bool AActif);

    // The address typed, then the port asked in its turn.
    void EditAdresseIPClick(TObject* ASender);
    void EditPortTCPClick(TObject* ASender);
    // The search dialog with the registered settings; a chosen server is sent as address and
    // port (the old port given as 0); the settings the dialog changed are stored. Nothing of
    // a failure goes further.
    void BtnRechercheUDPClick(TObject* ASender);

    // The search dialog the button opens (RechercherServeurParUDP's arguments); empty: that
    // dialog. The tests give theirs.
    using TRechercheServeur = std::function<bool(
        TypeParametresRechercheUDPClient& AParametres,
        const TypeParametresRechercheUDPClient& ADefauts, IInformationApplication* AInformation,
        bool AAvecNomBase, const TypeCriteresRechercheUDP& ACriteres, const String& ACaption,
        const String* ATitre, const String* AConsigne, TypeAffichageServeurUDP& AServeur)>;
    static TRechercheServeur& RechercheServeur();

    // Nothing once the blanks are removed: nothing sent; a text that reads as an IP address
    // without its blanks: that form; else the text as it is.
    void NotifierAdresse(const String& ATexte);
    // Only a valid port that differs from the old one.
    void NotifierPort(uint16_t AAncien, uint16_t ANouveau);

    uint16_t PortTcp() const { return FPortTcp; }
    int32_t N() const { return FN; }
    int32_t MasqueProduits() const { return FMasqueProduits; }
    int32_t MasqueGenres() const { return FMasqueGenres; }
    bool AvecNomBase() const { return FAvecNomBase; }

    TLabel* LabelAdresseIP = nullptr;
    TLabel* LabelPortTCP = nullptr;
    TLabel* LabelRechercheUDP = nullptr;
    TKtFlatBoutonImage* BtnRechercheUDP = nullptr;
    TKtPanelEdit* EditPortTCP = nullptr;
    TKtPanelEdit* EditAdresseIP = nullptr;

    std::function<void(const String& AAdresse)> OnChangementAdresse;
    std::function<void(uint16_t AAncien, uint16_t ANouveau)> OnChangementPort;
    std::function<void()> OnPortSaisi;
    std::function<void()> OnModification;

private:
    void Modifie() const;

    uint16_t FPortTcp = 0;
    int32_t FN = 0;
    int32_t FMasqueProduits = 0;
    int32_t FMasqueGenres = 0;
    bool FAvecNomBase = false;
    String FTitre;
    String FConsigne;
};
