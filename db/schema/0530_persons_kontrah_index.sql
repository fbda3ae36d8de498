-- A counterparty's persons with their deleted and inactive marks in one
-- index: the lists of the counterparties that have (active) persons read no
-- person row, only this index (at 200 000 persons the grouped list of the
-- persons' counterparty filter 0.9 s → 0.2 s). It takes the place of the
-- index of the counterparty alone, which it covers.
ALTER TABLE osoby
  ADD INDEX IF NOT EXISTS osoby_kontrguid_stan (`kontrGUID`, `deleted`, `nieaktywny`),
  DROP INDEX IF EXISTS osoby_kontrguid;
