#pragma once
// The counterparties that forward goods, offered to the delivery methods'
// editor (TESpedycje): its list of forwarders and its "..." choice of any
// counterparty through the counterparties' place. Installed with the
// counterparties' place and removed with it.

void InstallForwarderHooks();
void RemoveForwarderHooks();
