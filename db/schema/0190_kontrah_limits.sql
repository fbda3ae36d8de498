-- The counterparty limits: what the credit and delay checks read.

-- The settlement side of a document (1 receivable, 0 payable), kept with the
-- header so the limits sum the open amounts on the server.
ALTER TABLE opng
  ADD COLUMN IF NOT EXISTS `CWN` TINYINT NOT NULL DEFAULT 1;

-- The limits sum a payer's open settlement documents: the payer first, so a
-- payer with many closed documents is not read row by row.
CREATE INDEX IF NOT EXISTS ix_opng_platnik_rozrach ON opng (platnikGUID, rozrachunek, deleted);

-- A seller may let a document past a counterparty's limit up to this amount
-- (with the right "Przekroczenie_limitu_kredytu").
ALTER TABLE user_account
  ADD COLUMN IF NOT EXISTS `limit_sprzedawcy` DECIMAL(19,4) NOT NULL DEFAULT 0;

-- Advance-payment goods are marked on the card. Goods whose symbol starts
-- with "Zal" are marked once, when the column is made; afterwards only the
-- card decides.
SET @tarnik_zaliczka_had := (SELECT COUNT(*) FROM information_schema.COLUMNS
                              WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'TowrNg'
                                AND COLUMN_NAME = 'zaliczka');
ALTER TABLE TowrNg
  ADD COLUMN IF NOT EXISTS `zaliczka` TINYINT NOT NULL DEFAULT 0;
UPDATE TowrNg SET zaliczka = 1 WHERE @tarnik_zaliczka_had = 0 AND symbol LIKE 'Zal%';

-- An order's counterparty, which the server-side limit check of an order reads.
ALTER TABLE zmng
  ADD COLUMN IF NOT EXISTS `kontrGUID` VARCHAR(38) NOT NULL DEFAULT '';

-- The insurer whose limit counts for the counterparty: 0 none, 1 or 2 the
-- card's limitUbezpieczyciela1 or limitUbezpieczyciela2.
ALTER TABLE kontrah
  ADD COLUMN IF NOT EXISTS `ubezpieczyciel` TINYINT NOT NULL DEFAULT 0;
