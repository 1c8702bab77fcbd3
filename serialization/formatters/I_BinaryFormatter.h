#pragma once
// The binary formatter's own operations, beside those of every formatter: whole streams
// with their length, and conditional reads that leave the stream as it was on a mismatch.

#include "foundation/declarations/I_Formatter.h"

class IBinaryFormatter : public virtual IFormatter {
    KT_INTERFACE(IBinaryFormatter, "{8108BB82-8C3D-43F2-9B13-B5E18CE1B96A}")
public:
    // The whole source (from its start, whatever its position) after a 4-byte length.
    virtual void EcrireFlux(TStream* ASource) = 0;
    // A content written by EcrireFlux, appended to the target at its position.
    virtual void LireFlux(TStream* ACible) = 0;
    // True, with the bytes consumed, when the stream holds these next; else the stream
    // is left where it was. No read error of their own when the stream ends early.
    virtual bool LireSiOctets(const TBytes& AOctets) = 0;
    virtual bool LireSiChaine(const String& AChaine) = 0;
    virtual bool LireSiEntier(int32_t AValeur) = 0;
};
