-- The fiscal years' open months and yearly amounts of the simplified
-- revenue book; the category columns of ledger lines as views (values of
-- category kind 4 are the accounts' columns 1..5, kind 6 the second group).
ALTER TABLE lata_obrachunkowe
  ADD COLUMN IF NOT EXISTS miesiace_otwarte INT NOT NULL DEFAULT 2,
  ADD COLUMN IF NOT EXISTS wart_Remanent_na_BO DECIMAL(15,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS wart_Remanent_na_BZ DECIMAL(15,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS wart_Zwolnienia_okres DECIMAL(15,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS wart_ZUS DECIMAL(15,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS wart_Odliczenia DECIMAL(15,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS wart_Ulgi DECIMAL(15,2) NOT NULL DEFAULT 0;

CREATE OR REPLACE VIEW v_kpk0 AS SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 4 AND colnr = 1;
CREATE OR REPLACE VIEW v_kpk1 AS SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 4 AND colnr = 2;
CREATE OR REPLACE VIEW v_kpk2 AS SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 4 AND colnr = 3;
CREATE OR REPLACE VIEW v_kpk3 AS SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 4 AND colnr = 4;
CREATE OR REPLACE VIEW v_kpk4 AS SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 4 AND colnr = 5;
CREATE OR REPLACE VIEW v_kza0 AS SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 6 AND colnr = 1;
CREATE OR REPLACE VIEW v_kza1 AS SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 6 AND colnr = 2;
CREATE OR REPLACE VIEW v_kza2 AS SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 6 AND colnr = 3;
CREATE OR REPLACE VIEW v_kza3 AS SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 6 AND colnr = 4;
CREATE OR REPLACE VIEW v_kza4 AS SELECT klucz, valuex, descr, nieaktywna, rok, kontofk FROM katcols WHERE typ = 6 AND colnr = 5;

-- The chart's write triggers leave the right check to the copy of a whole
-- chart into the next year while the last number this session drew from
-- this sequence is odd: only fk_plan_kont_next_year draws from it, around
-- its insert (the program's role holds nothing in the logon schema).
CREATE SEQUENCE IF NOT EXISTS @AUTH@.plankont_copy_seq NOCACHE;
ALTER SEQUENCE @AUTH@.plankont_copy_seq NOCACHE;
