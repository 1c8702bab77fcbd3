#pragma once
// The application-wide display of the network event messages (a disconnection, a lost
// log-in, a successful connection test): components post them kind by kind and ask for them
// to be shown; a message may offer a button that starts a network diagnosis. While a
// connection is being re-established, the first message posted is held with the
// re-establishment and posted again only when reconnecting proved impossible.
// Main thread only.

#include "communication/I_NotifsRetablissementConnexion.h"
#include "foundation/declarations/I_GestionMessagesEvenementsReseau.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <array>
#include <cstdint>
#include <deque>

class IAttente;
class IGestionTraitementDiffere;
class TAfficheurMessagesEvenementsReseau;
class TKtInformationNCheckBox;

extern const TChaineRessource RS_DiagnostiquerReseau; // "Diagnostiquer ..."
// The name of the added button that starts the diagnosis.
inline constexpr const Char* KNomBoutonDiagReseau = u"BtnLancerDiagReseau";
inline constexpr int32_t KDelaiBoiteMessageReseau = 10000;

// A message held during a re-establishment, in its object dictionary.
class TMessageEvenementReseau : public TObject {
    KT_CLASSE(TMessageEvenementReseau, TObject)
public:
    TMessageEvenementReseau(TypeGenreMessageReseau AGenreMessage, const String& AAdresseServeur,
                            uint16_t APortTCPServeur, const String& AMessage, const String& ATitre,
                            TypeOptionsMessageReseau AOptions);

    TypeGenreMessageReseau FGenreMessage;
    String FAdresseServeur;
    uint16_t FPortTCPServeur;
    String FMessage;
    String FTitre;
    TypeOptionsMessageReseau FOptions;
    TypeInfosMessageReseau FInfosMessage{}; // not filled
};

// The display's ears on the re-establishments.
class TAbonneRCAfficheurMessageReseau : public TAbonneGestionRetablissementConnexion {
    KT_CLASSE(TAbonneRCAfficheurMessageReseau, TAbonneGestionRetablissementConnexion)
public:
    TAbonneRCAfficheurMessageReseau(TypeInvocateurRetablissementConnexion* AInvocateur,
                                    TAfficheurMessagesEvenementsReseau* AAfficheur);
    void Oublier() { FAfficheur = nullptr; }

    void SurEntreeModeRetablissementConnexion(
        IInfosRetablissementConnexion* AInfosRetablissementConnexion,
        int32_t ANbMaxSecondes) override;
    void SurSortieModeRetablissementConnexion(
        TypeRaisonSortieModeRetablissementConnexion ARaison,
        IInfosRetablissementConnexion* AInfosRetablissementConnexion) override;

private:
    TAfficheurMessagesEvenementsReseau* FAfficheur;
};

class TAfficheurMessagesEvenementsReseau : public TObjetInterfacable,
                                           public virtual IGestionMessagesEvenementsReseau {
    KT_CLASSE(TAfficheurMessagesEvenementsReseau, TObjetInterfacable)
public:
    // AForcerDelai or AInterfaceDelai: every message in the box that closes by itself.
    // The deferred treatments, the HTTP sessions and the wait are only held. A notifier of
    // the re-establishments has the display subscribe to it.
    TAfficheurMessagesEvenementsReseau(bool AForcerDelai, IInterface* AInterfaceDelai,
                                       IGestionTraitementDiffere* AGestionTraitementDiffere,
                                       IDiagnosticReseau* ADiagnostic, IInterface* ASessionsHttp,
                                       IAttente* AAttente,
                                       TypeInvocateurRetablissementConnexion* ANotifieur);
    ~TAfficheurMessagesEvenementsReseau() override;

    // --- IGestionMessagesEvenementsReseau
    void AfficherMessages(TypeGenreMessageReseau AGenre, bool AForcerDelai) override;
    void AjouterMessage(TypeGenreMessageReseau AGenre, const String& AAdresseServeur,
                        uint16_t APortTCPServeur, const String& AMessage, const String& ATitre,
                        TypeOptionsMessageReseau AOptions) override;
    bool GetIndicateur() override { return false; }

    // --- the re-establishments (from the subscriber)
    void SurEntreeRetablissement(IInfosRetablissementConnexion* AInfos);
    void SurSortieRetablissement(TypeRaisonSortieModeRetablissementConnexion ARaison,
                                 IInfosRetablissementConnexion* AInfos);

    size_t NombreMessagesEnAttente(TypeGenreMessageReseau AGenre) const {
        return FMessages[AGenre].size();
    }
    const String& AdresseDernierMessage() const { return FAdresseDernierMessage; }
    uint16_t PortDernierMessage() const { return FPortDernierMessage; }

protected:
    // Shows the box with the diagnose button modally; its modal result.
    virtual int32_t MontrerBoiteDiagnostic(TKtInformationNCheckBox& ABoite);

    void EmpilerMessage(TypeGenreMessageReseau AGenre, const TypeInfosMessageReseau& AInfos);
    bool ExtraireMessage(TypeGenreMessageReseau AGenre, TypeInfosMessageReseau& AInfos);

private:
    void AfficherAvecBoutonDiagnostic(const TypeInfosMessageReseau& AInfos);

    bool FAffichageEnCours = false;
    std::array<std::deque<TypeInfosMessageReseau>, 3> FMessages;
    String FAdresseDernierMessage;
    uint16_t FPortDernierMessage = 0;
    bool FForcerDelai;
    Ref<IInterface> FInterfaceDelai;
    Ref<IGestionTraitementDiffere> FGestionTraitementDiffere;
    Ref<IDiagnosticReseau> FDiagnostic;
    bool FDiagnosticDemande = false;
    Ref<IInterface> FSessionsHttp;
    Ref<IAttente> FAttente;
    Ref<TypeInvocateurRetablissementConnexion> FNotifieur;
    Ref<IAbonneGestionRetablissementConnexion> FAbonne;
    Ref<IInfosRetablissementConnexion> FRetablissement;
};
