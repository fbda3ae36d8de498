CREATE OR REPLACE TRIGGER dokumenty_opng_ai AFTER INSERT ON dokumenty FOR EACH ROW
-- A file attached to a document adds one to the document's kept count
-- (opng_objetosc.ile_dok, which the operations register shows).
BEGIN
  IF NEW.Tabela = 'opng' THEN
    INSERT INTO @AUTH@.opng_objetosc (GUIDNg, ile_dok) VALUES (NEW.Klucz, 1)
      ON DUPLICATE KEY UPDATE ile_dok = ile_dok + 1;
  END IF;
END
