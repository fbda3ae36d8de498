CREATE OR REPLACE TRIGGER dokumenty_listy_ai AFTER INSERT ON dokumenty FOR EACH ROW
  -- The counterparty's count of attachments in the register follows its
  -- rows: an attachment of a counterparty adds one; those of other tables
  -- change nothing.
BEGIN
  IF NEW.Tabela = 'kontrah' AND IFNULL(NEW.Klucz, '') <> '' THEN
    INSERT INTO @AUTH@.kontrah_listy (KontrGUID, ile_doc) VALUES (NEW.Klucz, 1)
      ON DUPLICATE KEY UPDATE ile_doc = ile_doc + 1;
  END IF;
END
