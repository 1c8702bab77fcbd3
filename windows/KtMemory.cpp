#include "windows/KtMemory.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/InfosMachine.h"

NativeUInt TMemory::ProcessMemory() {
    uint64_t octets = 0;
    if (!plateforme::LireMemoirePriveeProcessus(octets)) {
        const uint32_t code = plateforme::GetLastError();
        EOSError e(
            Format(u"Erreur système. Code : %d.\r\n%s", {code, plateforme::SysErrorMessage(code)}));
        e.ErrorCode = code;
        throw e;
    }
    return static_cast<NativeUInt>(octets);
}
