-- Two more values of each document the operations register shows, kept in
-- the row of its volume: the number of files attached to it (dokumenty of
-- table 'opng' whose key is the document's) and the key of its newest
-- VAT-payer check in the activity log (place 2000, action 300; NULL for
-- none), which the register joins instead of asking both for every listed
-- document. The log's row itself is read by that key, so its time and text
-- show as the reader's session gives them. Only the triggers of dokumenty
-- and log write these columns; the program's role holds nothing here.
SET @tarnik_objetosc_dok_nowe := NOT EXISTS (SELECT 1 FROM information_schema.COLUMNS
                                              WHERE TABLE_SCHEMA = CONCAT(DATABASE(), '_auth')
                                                AND TABLE_NAME = 'opng_objetosc' AND COLUMN_NAME = 'ile_dok');
ALTER TABLE @AUTH@.opng_objetosc
  ADD COLUMN IF NOT EXISTS ile_dok INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS vat_log_idn INT NULL DEFAULT NULL;
-- A database loaded before gets its documents' counts and checks, once.
INSERT INTO @AUTH@.opng_objetosc (GUIDNg, ile_dok)
  SELECT Dk.Klucz, COUNT(*) FROM dokumenty Dk
   WHERE @tarnik_objetosc_dok_nowe AND Dk.Tabela = 'opng'
   GROUP BY Dk.Klucz
  ON DUPLICATE KEY UPDATE ile_dok = VALUES(ile_dok);
INSERT INTO @AUTH@.opng_objetosc (GUIDNg, vat_log_idn)
  SELECT L.GUIDlink, MAX(L.idn) FROM `log` L
   WHERE @tarnik_objetosc_dok_nowe AND L.miejsce = 2000 AND L.czynnosc = 300
   GROUP BY L.GUIDlink
  ON DUPLICATE KEY UPDATE vat_log_idn = VALUES(vat_log_idn);
SET @tarnik_objetosc_dok_nowe := NULL;
