#pragma once
// The modal dialog that runs a search of the network's servers and lists those found; only
// a server whose version can be used may be chosen.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "administration/console/ParametresRechercheUDP.h"
#include "administration/servers/RechercheServeurParUDP.h"
#include "lists/selection/KtInfoColonneSuppressionDefinirColonnes.h"

#include <cstdint>
#include <memory>
#include <vector>

class IInformationApplication;
class TCanvas;
class TEdit;
class TFicheRechercheServeurParUDP;
class TKtButton;
class TKtFlatBoutonImage;
class TKtSkinListe;
class TKtSkinPanel;
class TLabel;

enum TypeColListeServeursUDP : uint8_t {
    colNomPoste,
    colAdresseIp,
    colPortTcp,
    colNomBase,
    colVersion
};

class TInfoColonneListeServeursUDP : public TKtInfoColonneSuppressionDefinirColonnesAEradiquer {
    KT_CLASSE(TInfoColonneListeServeursUDP, TKtInfoColonneSuppressionDefinirColonnesAEradiquer)
public:
    TInfoColonneListeServeursUDP(TFicheRechercheServeurParUDP* AFiche,
                                 TypeColListeServeursUDP AColonne);
    void CreateCol(TKtSkinListe* AListe, int32_t ALargeur);

    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect,
                         TListOrmelDrawState AState) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect,
                              TListOrmelDrawState AState) override;
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow,
                                   TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuerEdition) override;
    TypeColListeServeursUDP Colonne() const { return FColonne; }

private:
    TFicheRechercheServeurParUDP* FFiche;
    TypeColListeServeursUDP FColonne;
};

class TFicheRechercheServeurParUDP : public TKtSkinForm {
    KT_CLASSE(TFicheRechercheServeurParUDP, TKtSkinForm)
public:
    explicit TFicheRechercheServeurParUDP(TComponent* AOwner);
    ~TFicheRechercheServeurParUDP() override;

    TKtSkinPanel* PanelConfiguration = nullptr;
    TLabel* LabelConsigne = nullptr;
    TEdit* EditPortUDP = nullptr;
    TKtFlatBoutonImage* BoutonParametrage = nullptr;
    TKtSkinListe* ListeServeursUDP = nullptr;
    TKtSkinPanel* PanelBoutons = nullptr;
    TKtButton* BoutonCreer = nullptr;
    TKtButton* BoutonFermer = nullptr;

    void FormCreate(TObject* Sender);
    // Steps before the search starts: texts, placement, settings, columns, the port shown.
    void PreparerRecherche(const TypeParametresRechercheUDPClient& AParametres,
                           const TypeParametresRechercheUDPClient& ADefauts, bool AAvecNomBase,
                           const TypeCriteresRechercheUDP& ACriteres, const String& ACaptionBouton,
                           const String* ATitre, const String* AConsigne);
    // Starts the engine; its failure is shown and the dialog closes with Cancel.
    void DemarrerRecherche();

    // A server that needs no new vintage and whose version and application fit.
    static bool ServeurChoisissable(const TypeAffichageServeurUDP& AServeur);
    // The rows shown, as the search hands them; the selection of the same server is kept.
    void SetLignes(const std::vector<TypeAffichageServeurUDP>& ALignes);
    const std::vector<TypeAffichageServeurUDP>& Lignes() const { return FLignes; }
    // The row of a grid row, or null.
    const TypeAffichageServeurUDP* LigneDeRangee(int32_t ARow) const;
    // The selected row when exactly one is selected, or null.
    const TypeAffichageServeurUDP* LigneSelectionnee() const;
    void ListeSelection(TObject* Sender);
    void EditionCellule(int32_t ARow);
    void DessinerCellule(TCanvas& ACanvas, TypeColListeServeursUDP AColonne, int32_t ARow,
                         const TRect& ARect);
    void DessinerTitre(TCanvas& ACanvas, TypeColListeServeursUDP AColonne, const TRect& ARect);
    void EditPortUDPExit(TObject* Sender);
    void BoutonParametrageClick(TObject* Sender);

    const TypeParametresRechercheUDPClient& Parametres() const { return FParametres; }
    uint16_t PortCourant() const { return FParametres.PortUDP; }

private:
    void Redemarrer();

    std::unique_ptr<TRechercheServeurParUDP> FRecherche;
    TypeParametresRechercheUDPClient FParametres;
    TypeParametresRechercheUDPClient FDefauts;
    TypeCriteresRechercheUDP FCriteres;
    std::vector<TypeAffichageServeurUDP> FLignes;
};

// The search dialog: True with the chosen server when it closed on BoutonCreer with one row
// selected. The settings come back in every case (the user may have changed them).
bool RechercherServeurParUDP(TypeParametresRechercheUDPClient& AParametres,
                             const TypeParametresRechercheUDPClient& ADefauts,
                             IInformationApplication* AInformation, bool AAvecNomBase,
                             const TypeCriteresRechercheUDP& ACriteres,
                             const String& ACaptionBouton, const String* ATitre,
                             const String* AConsigne, TypeAffichageServeurUDP& AServeur);
