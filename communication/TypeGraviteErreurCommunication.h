#pragma once
// How serious a communication error is, as the subscriber of a sequencer receives it.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeGraviteErreurCommunication : uint8_t {
    gecPonctuelle,                                  // a passing error
    gecFatale,                                      // the channel is lost
    gecIncompatibilite,                             // the peer does not speak this protocol
    gecProtocoleCommunicationKorvaObsolete,         // the peer speaks an older version
    gecProtocoleCommunicationKorvaNonEncoreSupporte // the peer speaks a newer version
};
KT_INFOS_ENUMERATION(TypeGraviteErreurCommunication, gecPonctuelle, gecFatale, gecIncompatibilite,
                     gecProtocoleCommunicationKorvaObsolete,
                     gecProtocoleCommunicationKorvaNonEncoreSupporte)
