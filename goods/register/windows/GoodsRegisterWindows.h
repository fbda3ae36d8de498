#pragma once
// The goods register's places (the register node, the groups node) and the
// counterparty register's offers, which open the goods offers dialog.

void RegisterGoodsRegisterWindows();
