CREATE OR REPLACE TRIGGER dokumenty_opng_au AFTER UPDATE ON dokumenty FOR EACH ROW
-- A file moved to another document or table: the kept counts of the
-- document it left and of the one it joined are counted anew from the rows
-- (read with shared locks, so a file being attached meanwhile is waited
-- for). Counted, not moved by one: the server runs this trigger also for a
-- row an UPDATE IGNORE skipped, and the count then stays what it is.
BEGIN
  IF NOT (NEW.Klucz <=> OLD.Klucz AND NEW.Tabela <=> OLD.Tabela) AND (OLD.Tabela = 'opng' OR NEW.Tabela = 'opng') THEN
    IF OLD.Tabela = 'opng' THEN
      UPDATE @AUTH@.opng_objetosc
         SET ile_dok = (SELECT COUNT(*) FROM @AUTH@.dokumenty Dk WHERE Dk.Klucz = OLD.Klucz AND Dk.Tabela = 'opng'
                         LOCK IN SHARE MODE)
       WHERE GUIDNg = OLD.Klucz;
    END IF;
    IF NEW.Tabela = 'opng' THEN
      INSERT INTO @AUTH@.opng_objetosc (GUIDNg, ile_dok)
        SELECT NEW.Klucz, COUNT(*) FROM @AUTH@.dokumenty Dk WHERE Dk.Klucz = NEW.Klucz AND Dk.Tabela = 'opng'
        LOCK IN SHARE MODE
        ON DUPLICATE KEY UPDATE ile_dok = VALUES(ile_dok);
    END IF;
  END IF;
END
