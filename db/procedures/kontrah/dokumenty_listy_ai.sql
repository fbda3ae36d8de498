CREATE OR REPLACE TRIGGER dokumenty_listy_ai AFTER INSERT ON dokumenty FOR EACH ROW
  -- The counterparty's count of attachments in the register follows its
  -- rows: an attachment of a counterparty adds one; those of other tables
  -- change nothing.
  -- A bulk load (kontrah_bulk_load) makes the count once after its rows
  -- instead: the deferral is asked first and alone (see
  -- kontakty_listy_szukaj_ai).
t: BEGIN
  IF LASTVAL(@AUTH@.kontrah_bulk_seq) % 2 THEN
    LEAVE t;
  END IF;
  IF NEW.Tabela = 'kontrah' AND IFNULL(NEW.Klucz, '') <> '' THEN
    INSERT INTO @AUTH@.kontrah_listy (KontrGUID, ile_doc) VALUES (NEW.Klucz, 1)
      ON DUPLICATE KEY UPDATE ile_doc = ile_doc + 1;
  END IF;
END
