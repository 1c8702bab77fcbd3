#pragma once
// The simulated server's delegated authentication: its delegation service
// (IServiceASGestionDelegationsAuthentifications), its configuration templates
// (IServiceASModelesDelegations), the SAML, WS-Federation and EduConnect integration services,
// and the notifications that answer their checks and declaration some time after the call.
// Protocols are named cas, wsfed, educonnect, saml, oidc; sets of login modes or spaces are
// ordinals by commas, "-" for none. A fresh peer offers the five protocols, each with the
// three login modes and no space, several delegations for all but EduConnect, and no
// delegation.
//
// Steering lines of the delegation service (each "delegation <what> ..."):
//   delegation protocole <p> <modes> <espaces> <multiples 0|1> [<entityid 0|1>]
//                                  the server offers p so (its description's fields)
//   delegation sansprotocole <p>   the server does not offer p (GetInfos leaves it out)
//   delegation ajouter <p>\t<{GUID}>\t<nom>[\t<actif 0|1>]   a delegation already configured
//   delegation empreinte <hex|->   the certificate's thumbprint ("-": none)
//   delegation gereentityid 0|1    the Boolean of GetInfos
//   delegation contact <inconnu|contacte|encours|erreur> <n>
//                                  a SAML or WS-Federation delegation created from then on
//                                  reports that state for n reads, then scs_Contacte (n = -1:
//                                  never); by default scs_Contacte at once
//   delegation contactexistantes <inconnu|contacte|encours|erreur> <n>
//                                  the SAML and WS-Federation delegations configured so far
//                                  report that state for n reads, then scs_Contacte (-1: never)
//   delegation metadata <text>     GetFederationMetadata's answer (of both services)
//   delegation educonnect <pilote 0|1> [<addresses by commas>]   the EduConnect school
// A second delegation of a protocol that takes one only, or an identifier the server does not
// know (modification, activation, deletion), fails as a server would (EErreurPairServeur).
// Assignments apply to every delegation of each protocol listed.
//
// Templates ("modeles ..."):
//   modeles ajouter <p>\t<id>\t<libellé>\t<description>\t<url doc>\t<domaine>
//   modeles ajour <p> 0|1          EstAJour of the protocol's templates
// A template's settings: its label as name, its number as IDModeleConfig, and the CAS server
// "https://<domaine>/cas" (resp. the OpenID Connect discovery address
// "https://<domaine>/.well-known/openid-configuration"); an unknown number fails. A CAS record
// is "personnalisé" when its CAS server address differs from its template's. Number 0, the
// manual configuration, answers a new delegation's settings and is never "personnalisé".
//
// Integration ("integration ..."):
//   integration reussite <login address>[\t<uri>=<description>...]   the checks succeed so
//   integration erreur <message>   the checks fail with that message (scs_Erreur)
//   integration differer 0|1       answers wait for "integration repondre" (by default they
//                                  go at the peer's next idle turn, after the call's answer)
//   integration repondre           sends the answers waiting, in order
//   integration fauxid <saml|wsfed>   sends a success with a call identifier nobody sent
//   integration urlservice <url>   the address a successful EduConnect declaration adds
//   integration educonnectreponse <declaree 0|1> <pilote 0|1>
//                                  sends that EduConnect answer at once, whatever was asked
// A check answers with the caller's call identifier; an EduConnect declaration answers
// (declared, pilot): declared when the school is a pilot.
//
// Read back: delegationempreinte (hexadecimal, upper case), delegations (the server's
// delegations in order, "<p>:<nom>:<actif>", by commas), delegationcreees and
// delegationmodifiees ("<p>:<nom>:<url de service>" in the order of the calls, by commas),
// delegationaffectations (one call a "|", its entries "<p>/<modes>/<espaces>" by ";", sets by
// "."), delegationactivations ("<p>:<nom>:0|1"), delegationsuppressions ("<p>:<nom>"),
// delegationlectures (the Recuperer calls), modelesmaj (the MettreAJour calls, each 0|1 for
// its progress flag), integrationverifications ("<saml|wsfed>:<nom>:<url>"),
// integrationattente (answers waiting), integrationdeclarations (EduConnect declarations),
// delegationcas (each CAS delegation's settings, by commas: "<nom>;<IDModeleConfig>;
// <personnalisé>;<standard>;<serveur>;<login>;<validation>;<direct>;<tout le temps>;
// <pas de réponse>;<mode de première connexion>;<attribut login>;<url de service>", the
// Booleans 0|1).

#include "tests/peers/GroupesServicesPair.h"

#include <memory>

namespace pair_serveur {

std::unique_ptr<TGroupeServicesPair> CreerGroupeDelegationsPair();

} // namespace pair_serveur
