#include "tests/support/PointDAttacheSocketAcceptee.h"

#include <string>
#include <utility>

#include <unistd.h>

using namespace plateforme;

KT_DEFINIR_CLASSE(TPointDAttacheSocketAcceptee, TInterfacedObject,
                  IPointDAttacheCanauxCommunication)

TPointDAttacheSocketAcceptee::~TPointDAttacheSocketAcceptee() {
    if (FDescripteur >= 0) ::close(FDescripteur);
}

int32_t TPointDAttacheSocketAcceptee::OuvrirCanal(HANDLE APort, OVERLAPPED*, void*,
                                                  THandleCanal& ACanal) {
    if (FDescripteur < 0) return 0;
    ACanal = static_cast<THandleCanal>(std::exchange(FDescripteur, -1));
    if (CreateIoCompletionPort(HandleDepuisDescripteur(static_cast<int>(ACanal)), APort, 0, 0) ==
        nullptr)
        return static_cast<int32_t>(GetLastError());
    return 0;
}

bool TPointDAttacheSocketAcceptee::DecrireCanal(THandleCanal ACanal, String& ADescription) {
    ADescription = u"{\"type\":\"tcp\",\"role\":\"server\",\"id\":\"CN_" +
                   DeUtf8(std::to_string(ACanal)) + u"\"}";
    return true;
}

int32_t TPointDAttacheSocketAcceptee::FermerCanal(THandleCanal ACanal) {
    return CloseHandle(HandleDepuisDescripteur(static_cast<int>(ACanal)))
               ? 0
               : static_cast<int32_t>(GetLastError());
}
