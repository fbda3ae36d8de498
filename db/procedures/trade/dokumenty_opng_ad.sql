CREATE OR REPLACE TRIGGER dokumenty_opng_ad AFTER DELETE ON dokumenty FOR EACH ROW
-- A file taken off a document takes one from the document's kept count.
BEGIN
  IF OLD.Tabela = 'opng' THEN
    UPDATE @AUTH@.opng_objetosc SET ile_dok = ile_dok - 1 WHERE GUIDNg = OLD.Klucz;
  END IF;
END
