#pragma once
// The invocable interfaces this floor declares, entered in the registry of interfaces whose
// calls can be received (plateforme::TrouverDeclarationInterface).

namespace InterfacesInvocables {
void Initialiser();
} // namespace InterfacesInvocables
