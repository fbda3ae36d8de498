-- What the counterparty register lists of each counterparty's rows in other
-- tables, kept by the triggers of those rows (_kontrah_listy_refresh): its
-- branches and bank accounts as the register shows them (joined with ",",
-- at most 250 characters), the number of its attachments and its e-invoice
-- addresses. The register joins the row by the key instead of running four
-- subqueries for every counterparty. A row stays when its lists empty; the
-- program's role only reads it.
-- The kept rows live in the logon schema, where no session can make a
-- temporary table of their name, so the triggers write the table itself
-- (a view opened by every row of a bulk load cost more than the row) and
-- the program reads it through the view kontrah_listy. Each list keeps the
-- highest key of the rows it was made from (*_idn): a row with a higher key
-- joins the end of the list in one write, any other makes the list anew.
-- A database loaded before kept the rows in its own table, and the logon
-- schema a view of it: both go (the seed makes every row again).
SET @tarnik_kl = (SELECT IF(COUNT(*) > 0, 'DROP VIEW @AUTH@.kontrah_listy', 'DO 0') FROM information_schema.TABLES
                   WHERE TABLE_SCHEMA = CONCAT(DATABASE(), '_auth') AND TABLE_NAME = 'kontrah_listy' AND TABLE_TYPE = 'VIEW');
PREPARE tarnik_kl FROM @tarnik_kl;
EXECUTE tarnik_kl;
DEALLOCATE PREPARE tarnik_kl;
CREATE TABLE IF NOT EXISTS @AUTH@.kontrah_listy (
  KontrGUID VARCHAR(38) NOT NULL,
  branze VARCHAR(250) NULL,
  konta_bankowe VARCHAR(250) NULL,
  ile_doc BIGINT NOT NULL DEFAULT 0,
  mail_efaktura MEDIUMTEXT NULL,
  branze_idn BIGINT NOT NULL DEFAULT 0,
  konta_idn BIGINT NOT NULL DEFAULT 0,
  kontakty_idn BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (KontrGUID)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

SET @tarnik_kl = (SELECT IF(COUNT(*) > 0, 'DROP TABLE @DB@.kontrah_listy', 'DO 0') FROM information_schema.TABLES
                   WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'kontrah_listy' AND TABLE_TYPE = 'BASE TABLE');
PREPARE tarnik_kl FROM @tarnik_kl;
EXECUTE tarnik_kl;
DEALLOCATE PREPARE tarnik_kl;
SET @tarnik_kl = NULL;
CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW @DB@.kontrah_listy AS
  SELECT KontrGUID, branze, konta_bankowe, ile_doc, mail_efaktura FROM @AUTH@.kontrah_listy;

-- A load through kontrah_bulk_load defers the per-row work of the kept
-- lists, the search rows, the counterparties' main addresses and the
-- persons' e-mail lists while the last number its session drew from
-- this sequence is odd, and makes them once for every counterparty it
-- loaded; only that procedure draws from it (the program's role holds
-- nothing in the logon schema), so no other statement can defer them.
-- Without a cache of numbers, as a Galera cluster takes a sequence (each
-- number drawn is written, which these few draws a call can afford).
CREATE SEQUENCE IF NOT EXISTS @AUTH@.kontrah_bulk_seq NOCACHE;
ALTER SEQUENCE @AUTH@.kontrah_bulk_seq NOCACHE;
