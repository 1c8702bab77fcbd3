#pragma once
// The support-mail wizard, as the console's screens open it: the application information,
// the HTTP sessions, the wait service and the files to attach. The wizard itself is not in
// this console yet: Lancer keeps what it is given (the last call, for the screens' tests)
// and shows nothing.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

class IAttente;
class IInformationApplication;
class ISessionsClientsHttp;

// A file a support mail can carry: its name, the caption of its choice, its content.
class IPieceJointeAssistance : public virtual IInterface {
    KT_INTERFACE(IPieceJointeAssistance, "{8E1B5C47-0A36-4F2D-B9E3-72C4D18A6F05}")
public:
    virtual String GetNomFichier() = 0;
    virtual String GetLibelle() = 0;
    // Read when the mail is made.
    virtual String GetContenu() = 0;
};

using TypePiecesJointesAssistance = std::vector<Ref<IPieceJointeAssistance>>;

class TCourrierAssistanceUtile {
public:
    TCourrierAssistanceUtile() = delete;

    // What the wizard was last given.
    struct TAppel {
        Ref<IInformationApplication> InformationApplication;
        Ref<ISessionsClientsHttp> Sessions;
        Ref<IAttente> Attente;
        TypePiecesJointesAssistance PiecesJointes;
        int32_t Genre = 0;
        bool Option = false;
        int32_t Nombre = 0;
    };

    // The two null arguments of the callers (a contact and a subject preset) are not kept.
    static void Lancer(IInformationApplication* AInformationApplication,
                       ISessionsClientsHttp* ASessions, IAttente* AAttente, IInterface* AContact,
                       IInterface* ASujet, const TypePiecesJointesAssistance& APiecesJointes,
                       int32_t AGenre, bool AOption);

    static const TAppel& DernierAppel();
    static void OublierAppels();
};
