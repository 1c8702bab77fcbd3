#pragma once
// The messages that interlocutors hand each other from node to node: the flag word, the
// byte layouts of the payloads, and their writing and checked reading. Every integer is
// 32-bit little-endian, every GUID its 16 bytes in memory layout.

#include "communication/TamponEnvoi.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"
#include "serialization/formats/ExceptionSerialisable.h"
// IArretCommunicationNecessaire: the exceptions that close the channel instead of an answer.
#include "serialization/formats/NetException.h"

#include <cstdint>

extern const TChaineRessource RS_RequeteFormatIncorrect; // "La requête a un format incorrect."
extern const TChaineRessource RS_ReponseFormatIncorrect; // "La réponse a un format incorrect."
extern const TChaineRessource
    RS_CanalCommunicationFerme; // "Le canal de communication a été fermé."
extern const TChaineRessource RS_RoutageImpossibleDepuis_S; // "Routage impossible depuis %s"
extern const TChaineRessource RS_RoutageImpossibleVers_S;   // "Routage impossible vers %s"
// "Une exception s'est produite mais n'a pas pu être transmise (%s)."
extern const TChaineRessource RS_ExceptionNonTransmise_S;

// --- the flag word: kinds, tested by the dispatcher in this order ---------------------------
constexpr uint32_t MSG_ANNONCE_CONNEXION = 0x1;
constexpr uint32_t MSG_ANNONCE_DECONNEXION = 0x2;
constexpr uint32_t MSG_SONDE_ROUTE = 0x4000;
constexpr uint32_t MSG_REQUETE = 0x4;
constexpr uint32_t MSG_REPONSE = 0x8;
constexpr uint32_t MSG_CLE_CANAL = 0x200000;
constexpr uint32_t MSG_FERMETURE_NEGOCIEE = 0x400000;
constexpr uint32_t MSG_MASQUE_GENRES = MSG_ANNONCE_CONNEXION | MSG_ANNONCE_DECONNEXION |
                                       MSG_SONDE_ROUTE | MSG_REQUETE | MSG_REPONSE | MSG_CLE_CANAL |
                                       MSG_FERMETURE_NEGOCIEE;

// --- options ------------------------------------------------------------------------------
constexpr uint32_t MSG_NOTIFICATION_CS = 0x10;
constexpr uint32_t MSG_GROUPE = 0x20;
constexpr uint32_t MSG_REPONSE_RENVOYEE = 0x40;
constexpr uint32_t MSG_CHIFFREMENT_FIXE = 0x100;
constexpr uint32_t MSG_COMPRESSE = 0x400;
constexpr uint32_t MSG_ROUTAGE_SILENCIEUX = 0x1000;
constexpr uint32_t MSG_NOTIFICATION_RESTREINTE = 0x2000;
constexpr uint32_t MSG_SANS_DONNEES_ANNEXES = 0x8000;
constexpr uint32_t MSG_SANS_REPONSE = 0x80000;
constexpr uint32_t MSG_REQUETE_RAPPEL = 0x100000;
constexpr uint32_t MSG_ABANDONNABLE = 0x1000000;

// What the senders of announcements and probes use.
constexpr uint32_t MSG_AUTORISATIONS_ANNONCE_CONNEXION = 0x521;
constexpr uint32_t MSG_AUTORISATIONS_ANNONCE_DECONNEXION = 0x122;
constexpr uint32_t MSG_AUTORISATIONS_SONDE_ROUTE = 0x4100;

// The destination of announcements, which no interlocutor bears.
constexpr TGUID GuidDiffusionAnnonces = {
    0x9610F1A5, 0x4631, 0x47BF, {0x9B, 0xE7, 0x42, 0x95, 0x80, 0x2E, 0x5F, 0x43}};

// --- payload layouts ----------------------------------------------------------------------
constexpr size_t TAILLE_ENTETE_REQUETE = 28; // service GUID, method, L1, L2
constexpr size_t TAILLE_ENTETE_REPONSE = 5;  // status, L
constexpr size_t TAILLE_ENTETE_CLE = 20;     // interlocutor GUID, L
constexpr size_t TAILLE_FERMETURE = 16;      // interlocutor GUID
// The room a request's parameters are written behind when they are to go down without a
// copy: their header, and the headers of the floors below.
constexpr size_t KReserveRequete = KReserveEnTetesEnvoi + TAILLE_ENTETE_REQUETE;

struct TypeRequeteInterlocuteur {
    TGUID GuidService{};
    int32_t IndiceMethode = 0;
    TBytes Parametres;
    TBytes DonneesAnnexes;
};

struct TypeReponseInterlocuteur {
    uint8_t Statut = 0; // 0 result; any other value an exception
    TBytes Donnees;
};

struct TypeCleInterlocuteur {
    TGUID IdInterlocuteurCle{};
    TBytes Cle;
};

// Thrown when a message cannot be routed.
class ERoutageImpossible : public EExceptionSerialisable {
    KT_EXCEPTION(ERoutageImpossible, EExceptionSerialisable)
};

// The same for a request from another process, one that asked for silence, or a duplicate
// route.
class ERoutageImpossibleSilencieux : public ERoutageImpossible {
    KT_EXCEPTION(ERoutageImpossibleSilencieux, ERoutageImpossible)
};

namespace MessagesInterlocuteur {

TBytes EcrireRequete(const TGUID& AGuidService, int32_t AIndiceMethode, const TBytes& AParametres,
                     const TBytes& ADonneesAnnexes);
// The same bytes written behind AReserve bytes of room (the headers of the floors below, a
// channel's KReserveEnTetesEnvoi) and before the room of a cipher's padding.
TTamponEnvoi EcrireRequete(const TGUID& AGuidService, int32_t AIndiceMethode,
                           const TBytes& AParametres, const TBytes& ADonneesAnnexes,
                           size_t AReserve);
// The same bytes around parameters written behind KReserveRequete bytes of room in
// AParametresAvecReserve (at least that long), which it takes: the header goes in front of
// them where they stand, the annex data behind.
TTamponEnvoi EcrireRequeteEnPlace(const TGUID& AGuidService, int32_t AIndiceMethode,
                                  TBytes&& AParametresAvecReserve, const TBytes& ADonneesAnnexes);
// Raises EExceptionSerialisable RS_RequeteFormatIncorrect for a payload shorter than its
// header, a negative length, or a total other than 28 + L1 + L2.
TypeRequeteInterlocuteur LireRequete(const TBytes& ADonnees);
// The same checks and fields but the parameters, left where they are (from
// TAILLE_ENTETE_REQUETE, before the annex data).
TypeRequeteInterlocuteur LireRequeteSansParametres(const TBytes& ADonnees);

TBytes EcrireReponse(uint8_t AStatut, const TBytes& ADonnees);
TTamponEnvoi EcrireReponse(uint8_t AStatut, const TBytes& ADonnees, size_t AReserve);
// RS_ReponseFormatIncorrect unless the payload is exactly 5 + L with L not negative.
TypeReponseInterlocuteur LireReponse(const TBytes& ADonnees);
// The same checks and status, the data left where they are (from TAILLE_ENTETE_REPONSE).
TypeReponseInterlocuteur LireReponseSansDonnees(const TBytes& ADonnees);

TBytes EcrireCle(const TGUID& AIdInterlocuteurCle, const TBytes& ACle);
TTamponEnvoi EcrireCle(const TGUID& AIdInterlocuteurCle, const TBytes& ACle, size_t AReserve);
TypeCleInterlocuteur LireCle(const TBytes& ADonnees);

TBytes EcrireFermeture(const TGUID& AIdInterlocuteurFermeture);
TTamponEnvoi EcrireFermeture(const TGUID& AIdInterlocuteurFermeture, size_t AReserve);
TGUID LireFermeture(const TBytes& ADonnees);

// Start-up: registers the two routing exceptions as serialisable.
void Initialiser();

} // namespace MessagesInterlocuteur
