CREATE OR REPLACE TRIGGER opng_e_bu BEFORE UPDATE ON opng_e FOR EACH ROW
-- Only the logon session that owns a document's edit copy writes its rows.
BEGIN
  IF NOT _ng_e_mine(OLD.GUID) OR (NEW.GUID <> OLD.GUID AND NOT _ng_e_mine(NEW.GUID)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna dokumentu nie należy do tej sesji programu.';
  END IF;
  -- The header editor marks every post for validation; one mark is kept,
  -- however often it is added.
  IF INSTR(IFNULL(NEW.ExtFlags, ''), '<GUI><USE_VALIDATOR>') > 0 THEN
    SET NEW.ExtFlags = CONCAT(REPLACE(NEW.ExtFlags, '<GUI><USE_VALIDATOR>', ''), '<GUI><USE_VALIDATOR>');
  END IF;
  -- A counterparty set on the copy by its key alone (the header frame's
  -- choice) brings its symbol, name, NIP, address and payer from its card,
  -- so the document never carries another counterparty's name, NIP or
  -- address; a write that names them too keeps what it names, and so does
  -- one that names another payer with the counterparty. A payer chosen on
  -- its own is the header's.
  IF NOT (NEW.kontrGUID <=> OLD.kontrGUID) AND IFNULL(NEW.kontrGUID, '') <> ''
     AND NEW.kontrsymbol <=> OLD.kontrsymbol AND NEW.KontrNazwa <=> OLD.KontrNazwa
     AND NEW.Kontrnip <=> OLD.Kontrnip AND NEW.KontrAdres <=> OLD.KontrAdres THEN
    -- Column by column, so the texts keep the columns' own character set.
    IF EXISTS (SELECT 1 FROM @AUTH@.kontrah k WHERE k.GUID = NEW.kontrGUID) THEN
      SET NEW.kontrsymbol = (SELECT LEFT(k.symbol, 50) FROM @AUTH@.kontrah k WHERE k.GUID = NEW.kontrGUID LIMIT 1),
          NEW.KontrNazwa = (SELECT LEFT(k.nazwa, 250) FROM @AUTH@.kontrah k WHERE k.GUID = NEW.kontrGUID LIMIT 1),
          NEW.Kontrnip = (SELECT LEFT(k.nip, 20) FROM @AUTH@.kontrah k WHERE k.GUID = NEW.kontrGUID LIMIT 1),
          NEW.KontrAdres = (SELECT LEFT(CONCAT_WS(', ', NULLIF(TRIM(k.ulica), ''),
                                                 NULLIF(TRIM(CONCAT(TRIM(k.zipcode), ' ', TRIM(k.NazwaMiasta))), '')), 250)
                              FROM @AUTH@.kontrah k WHERE k.GUID = NEW.kontrGUID LIMIT 1),
          NEW.platnikGUID = IF(NEW.platnikGUID <=> OLD.platnikGUID,
                               (SELECT IF(IFNULL(k.PlatnikGUID, '') = '', k.GUID, k.PlatnikGUID) FROM @AUTH@.kontrah k
                                 WHERE k.GUID = NEW.kontrGUID LIMIT 1),
                               NEW.platnikGUID);
    END IF;
  END IF;
  -- A new document's copy settles its net value or its gross by its kind
  -- and settlement currency, as the document window sets it (unless the
  -- same write sets it).
  IF NEW.idn = 0 AND NOT (NEW.rodzaj <=> OLD.rodzaj AND NEW.waluta_rozliczen <=> OLD.waluta_rozliczen)
     AND NEW.nettodorozrach <=> OLD.nettodorozrach THEN
    SET NEW.nettodorozrach = _opng_netto_do_rozrach(NEW.rodzaj, NEW.waluta_rozliczen);
  END IF;
  -- A counterparty set on the copy brings its card's price class and
  -- discount (unless the same write names them), which the price road of the
  -- copy's positions reads.
  IF NOT (NEW.kontrGUID <=> OLD.kontrGUID) AND IFNULL(NEW.kontrGUID, '') <> ''
     AND NEW.kontrklasacenowa <=> OLD.kontrklasacenowa AND NEW.kontrrabat <=> OLD.kontrrabat
     AND EXISTS (SELECT 1 FROM @AUTH@.kontrah k WHERE k.GUID = NEW.kontrGUID) THEN
    SET NEW.kontrklasacenowa = (SELECT k.klasacenowa FROM @AUTH@.kontrah k WHERE k.GUID = NEW.kontrGUID LIMIT 1),
        NEW.kontrrabat = (SELECT k.rabat FROM @AUTH@.kontrah k WHERE k.GUID = NEW.kontrGUID LIMIT 1);
  END IF;
  -- A counterparty set on the copy brings its card's payment form (unless
  -- the same write changes the form); a new counterparty or payment form
  -- makes the due date the issue date plus the form's days (unless the same
  -- write changes the due date), as on the classic document.
  IF NOT (NEW.kontrGUID <=> OLD.kontrGUID) AND IFNULL(NEW.kontrGUID, '') <> ''
     AND NEW.sposobplatn <=> OLD.sposobplatn THEN
    SET NEW.sposobplatn = IFNULL((SELECT k.sposplat FROM @AUTH@.kontrah k WHERE k.GUID = NEW.kontrGUID LIMIT 1),
                                 NEW.sposobplatn);
  END IF;
  IF NOT (NEW.kontrGUID <=> OLD.kontrGUID AND NEW.sposobplatn <=> OLD.sposobplatn)
     AND NEW.dataplatnosci <=> OLD.dataplatnosci AND NEW.datawystaw IS NOT NULL THEN
    SET NEW.dataplatnosci = NEW.datawystaw
        + INTERVAL IFNULL((SELECT p.dni FROM @AUTH@.platnosc p WHERE p.idn = NEW.sposobplatn), 0) DAY;
  END IF;
END
