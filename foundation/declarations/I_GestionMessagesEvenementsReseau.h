#pragma once
// The messages shown on network events (disconnection, logout, connection test).

#include "platform/rtl/Chaines.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

enum TypeGenreMessageReseau : uint8_t {
    GM_Deconnexion,
    GM_Delogin,
    GM_ReussiteTestConnexion,
};
KT_INFOS_ENUMERATION(TypeGenreMessageReseau, GM_Deconnexion, GM_Delogin, GM_ReussiteTestConnexion)

enum TypeOptionMessageReseau : uint8_t {
    omrAvecBoutonDiagReseau,
    omrFormatHTML,
};
KT_INFOS_ENUMERATION(TypeOptionMessageReseau, omrAvecBoutonDiagReseau, omrFormatHTML)

using TypeOptionsMessageReseau = Ensemble<TypeOptionMessageReseau>;

struct TypeInfosMessageReseau {
    TDateTime Date{};
    String AdresseIpServeur;
    uint16_t PortTCPServeur = 0;
    String StrMessage;
    String StrTitre;
    TypeOptionsMessageReseau Options;
};
KT_INFOS_RECORD(TypeInfosMessageReseau, KT_AUCUN_ATTRIBUT, KT_CHAMP(Date),
                KT_CHAMP(AdresseIpServeur), KT_CHAMP(PortTCPServeur), KT_CHAMP(StrMessage),
                KT_CHAMP(StrTitre), KT_CHAMP(Options))

// The application-wide display of the network event messages.
class IGestionMessagesEvenementsReseau : public virtual IInterface {
    KT_INTERFACE(IGestionMessagesEvenementsReseau, "{910CBCC9-ADA6-425A-A00B-62D1128F87E4}")
public:
    // Shows the oldest pending message of the kind, if any; AForcerDelai: the box that closes
    // by itself.
    virtual void AfficherMessages(TypeGenreMessageReseau AGenre, bool AForcerDelai) = 0;
    virtual void AjouterMessage(TypeGenreMessageReseau AGenre, const String& AAdresseServeur,
                                uint16_t APortTCPServeur, const String& AMessage,
                                const String& ATitre, TypeOptionsMessageReseau AOptions) = 0;
    // Always False.
    virtual bool GetIndicateur() = 0;
};

// What starts a network diagnosis; the display only starts it.
class IDiagnosticReseau : public virtual IInterface {
    KT_INTERFACE(IDiagnosticReseau, "{3B8E61D2-7C45-4F0A-9E13-5A2D84C6B917}")
public:
    virtual void Demarrer(int32_t AOptions) = 0;
};
