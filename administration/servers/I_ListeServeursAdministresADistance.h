#pragma once
// The remote HTTP servers the console administers through TCP, kept in the console's
// application parameters file with the flag that turns remote administration on, and the
// subscribers told of each entry added, modified or removed.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"
#include "platform/system/AdressesSockets.h"

#include <cstdint>
#include <vector>

template <class T>
class IInvocateurMultiple;

// One remote server.
struct TypeServeurAdministreADistance {
    // A new GUID as text, made when the entry is loaded or added: valid for one run only and
    // never written to the file.
    String Identifiant;
    // Host name or IP address.
    String AdresseServeur;
    uint16_t PortServeur = 0;
    String Nom;
    String Description;
    // An address retained for the server; family 0 (all zero) means none.
    plateforme::SOCKADDR_STORAGE AdresseIPRetenue{};
};

class IAbonneListeServeursAdministresADistance : public virtual IInterface {
    KT_INTERFACE(IAbonneListeServeursAdministresADistance, "{931D1BB9-C5FA-404F-97E6-6946C39A2DA5}")
public:
    virtual void SurAjoutServeurAdministreADistance(String AIdentifiant) = 0;
    virtual void SurModificationServeurAdministreADistance(String AIdentifiant) = 0;
    virtual void SurSuppressionServeurAdministreADistance(String AIdentifiant) = 0;
};
KT_INFOS_INTERFACE(IAbonneListeServeursAdministresADistance, IInterface,
                   KT_METHODE(SurAjoutServeurAdministreADistance, AIdentifiant),
                   KT_METHODE(SurModificationServeurAdministreADistance, AIdentifiant),
                   KT_METHODE(SurSuppressionServeurAdministreADistance, AIdentifiant))

class IListeServeursAdministresADistance : public virtual IInterface {
    KT_INTERFACE(IListeServeursAdministresADistance, "{375DB9FC-994A-450B-ABFD-84B831EA04AC}")
public:
    // In list order: the file's, then the additions'.
    virtual std::vector<TypeServeurAdministreADistance> GetServeurs() = 0;
    // A copy of the entry with exactly that identifier; Exception "Serveur administre à
    // distance introuvable" when there is none.
    virtual TypeServeurAdministreADistance GetServeur(const String& AIdentifiant) = 0;
    // Appends a copy under a new identifier (the record's own is ignored), saves, tells the
    // subscribers; the new identifier.
    virtual String AjouterServeur(const TypeServeurAdministreADistance& AServeur) = 0;
    // Name and description change in place (one modification notice). A new host or port
    // is queued on the main loop as a removal then an addition under a new identifier.
    // An unknown identifier does nothing.
    virtual void ModifierServeur(const String& AIdentifiant,
                                 const TypeServeurAdministreADistance& AServeur) = 0;
    // An unknown identifier does nothing.
    virtual void SupprimerServeur(const String& AIdentifiant) = 0;
    // Remote-administration mode.
    virtual bool GetActive() = 0;
    // Saves only when the value changes.
    virtual void SetActive(bool AActive) = 0;
    // The ports a remote server may not use.
    virtual std::vector<uint16_t> GetPortsInterdits() = 0;
    virtual Ref<IInvocateurMultiple<IAbonneListeServeursAdministresADistance>>
    GetInvocateurAbonnes() = 0;
};
