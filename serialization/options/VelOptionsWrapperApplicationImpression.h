#pragma once
// The wrappers of "Options VELLARY Impression": the local one binds the process's live values and
// is read at start-up; the remote one binds a server's copy of its own.

#include "serialization/options/OptionsWrapper.h"
#include "serialization/options/VelOptionsApplicationImpression.h"

class TOptionsWrapperImpressionVELLARY
    : public TOptionsWrapperRTTI<TypeOptionsApplicationImpression> {
    KT_CLASSE(TOptionsWrapperImpressionVELLARY,
              TOptionsWrapperRTTI<TypeOptionsApplicationImpression>)
public:
    TOptionsWrapperImpressionVELLARY();
};

// A server's copy: all zero at creation, filled from the server's document; it never
// touches the live values.
class TOptionsWrapperImpressionVELLARYAS
    : public TOptionsWrapperRTTI<TypeOptionsApplicationImpression> {
    KT_CLASSE(TOptionsWrapperImpressionVELLARYAS,
              TOptionsWrapperRTTI<TypeOptionsApplicationImpression>)
public:
    TOptionsWrapperImpressionVELLARYAS();

private:
    TypeOptionsApplicationImpression FOptionsServeur{};
};

namespace VelOptionsWrapperApplicationImpression {

// Registers the local wrapper for the reading at start-up.
void Initialiser();

} // namespace VelOptionsWrapperApplicationImpression
