-- Each person's counterparty's symbol as the persons register shows it: the
-- symbol of the counterparty whose GUID the person names (kontrGUID, equal
-- in the collation), NULL when it names none that exists. The server keeps
-- it so that the register reads it with the person's row instead of looking
-- the counterparty up for every person it reads:
--  - a person's new row and a changed kontrGUID take it from the
--    counterparty (osoby_kontr_symbol_bi, osoby_kontr_symbol_bu), read with
--    a shared lock, so a station changing the counterparty meanwhile is
--    waited for;
--  - a counterparty's new row gives it to the persons that named its GUID
--    before (kontrah_listy_szukaj_ai; a bulk load once for all its rows), a
--    changed symbol or GUID and a deleted row make it anew for the persons
--    of the old and the new GUID (kontrah_osoby_symbol_au,
--    kontrah_osoby_symbol_ad), read from the counterparty as it stands (an
--    UPDATE IGNORE runs the row's triggers also for a row it skipped).
-- The program's role reaches it only through the register's view
-- osoby_rejestr, which it only reads (_sys_program_grants). Its change
-- leaves the person's change time as it stands (db/seed/0990_change_times.sql):
-- the register's refresh of changed persons reads the persons' own changes.
ALTER TABLE osoby ADD COLUMN IF NOT EXISTS kontr_symbol VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci
  NULL DEFAULT NULL;

-- What the triggers read and write, as narrow views in the logon schema
-- (where no temporary table of a session stands in).
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.osoby_kontr_symbol AS
  SELECT idn, kontrGUID, kontr_symbol, aLocaltime FROM @DB@.osoby;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @AUTH@.kontrah_symbol AS
  SELECT GUID, symbol FROM @DB@.kontrah;

-- The register looked the symbol up in this index; nothing else reads it,
-- and every counterparty's write paid for it.
ALTER TABLE kontrah DROP INDEX IF EXISTS kontrah_guid_symbol;

-- Made right on every load: an upgrade fills it, and a symbol a load before
-- its triggers left behind is mended. Only differing rows are written.
UPDATE osoby O LEFT JOIN kontrah K ON K.GUID = O.kontrGUID
   SET O.kontr_symbol = K.symbol, O.aLocaltime = O.aLocaltime
 WHERE NOT (BINARY O.kontr_symbol <=> BINARY K.symbol);
