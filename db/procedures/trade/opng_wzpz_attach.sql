CREATE OR REPLACE PROCEDURE opng_wzpz_attach(IN p_action VARCHAR(20), IN p_invoice VARCHAR(38), IN p_docs TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The warehouse documents (WZ, PZ, returned goods) whose positions a
  -- classic invoice for warehouse documents takes over: the positions stay
  -- their documents' own and name the invoice by its GUID (idnwz_guid) and
  -- its idn (IdnWZ, idnOperfin). The station writes the GUID with the
  -- positions; these steps run inside the save's own transaction, which
  -- they require (the locks they take last until it ends):
  --   'Check' (before the positions are written): the positions of each
  --     document of p_docs (GUIDs separated by commas) are held for the
  --     save; a document another invoice holds (any of its positions) is
  --     refused with its number, so of two stations taking one document
  --     the second is told and saves nothing; so is a document marked as
  --     not to be invoiced ("niefakturowana");
  --   'Link' (after the header is written): every document whose positions
  --     name the invoice must be a live warehouse document of the invoice's
  --     counterparty (or payer), held by no other invoice; then those
  --     positions take the invoice's idn. Stock is not touched: the
  --     warehouse document moved it.
BEGIN
  DECLARE v_idn INT DEFAULT NULL;
  DECLARE v_kontr VARCHAR(38);
  DECLARE v_payer VARCHAR(38);
  DECLARE v_rest TEXT;
  DECLARE v_doc VARCHAR(38);
  DECLARE v_nr VARCHAR(100) DEFAULT NULL;
  DECLARE v_msg VARCHAR(255);
  DECLARE v_taken INT DEFAULT 0;
  IF IFNULL(p_action, '') NOT IN ('Check', 'Link') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'opng_wzpz_attach: nieznana operacja.';
  END IF;
  IF @@in_transaction = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokumenty magazynowe podpina się tylko w transakcji zapisu faktury.';
  END IF;
  IF IFNULL(p_invoice, '') = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'opng_wzpz_attach: brak dokumentu.';
  END IF;
  IF p_action = 'Check' THEN
    SET v_rest = IFNULL(p_docs, '');
    docs: WHILE v_rest <> '' DO
      SET v_doc = TRIM(SUBSTRING_INDEX(v_rest, ',', 1));
      SET v_rest = IF(LOCATE(',', v_rest) > 0, SUBSTRING(v_rest, LOCATE(',', v_rest) + 1), '');
      IF v_doc = '' OR v_doc = p_invoice THEN
        ITERATE docs;
      END IF;
      -- The document's header first, then its positions: held until the
      -- save ends, so another station's save of the same document waits
      -- here and then finds it taken.
      SET v_nr = NULL;
      SELECT IF(nrdokmag <> '', nrdokmag, IF(nrdokfin <> '', nrdokfin, GUID)) INTO v_nr
        FROM @AUTH@.opng WHERE GUID = v_doc LIMIT 1 FOR UPDATE;
      IF v_nr IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Podpinany dokument magazynowy nie istnieje.';
      END IF;
      SELECT COUNT(*) INTO v_taken FROM @AUTH@.oppo
       WHERE GUIDNg = v_doc AND idnwz_guid = 'niefakturowana' FOR UPDATE;
      IF v_taken > 0 THEN
        SET v_msg = CONCAT('Dokument magazynowy ', v_nr, ' jest oznaczony jako niefakturowany.');
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
      END IF;
      SELECT COUNT(*) INTO v_taken FROM @AUTH@.oppo
       WHERE GUIDNg = v_doc AND idnwz_guid NOT IN ('', p_invoice) FOR UPDATE;
      IF v_taken > 0 THEN
        SET v_msg = CONCAT('Dokument magazynowy ', v_nr, ' jest już podpięty do innej faktury.');
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
      END IF;
    END WHILE;
  ELSE
    SELECT idn, kontrGUID, IF(platnikGUID = '', kontrGUID, platnikGUID) INTO v_idn, v_kontr, v_payer
      FROM @AUTH@.opng WHERE GUID = p_invoice LIMIT 1 FOR UPDATE;
    IF v_idn IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'opng_wzpz_attach: faktura nie jest zapisana.';
    END IF;
    SET v_nr = NULL;
    SELECT IF(d.nrdokmag <> '', d.nrdokmag, d.GUID) INTO v_nr
      FROM @AUTH@.oppo p JOIN @AUTH@.opng d ON d.GUID = p.GUIDNg
     WHERE p.idnwz_guid = p_invoice AND p.GUIDNg <> p_invoice
       AND (d.deleted <> 0 OR d.fvrudowz <> 0 OR p.rodzaj NOT IN (10, 12, 70)
            OR NOT ((d.kontrGUID = v_kontr AND v_kontr <> '') OR (d.platnikGUID = v_payer AND v_payer <> '')))
     LIMIT 1;
    IF v_nr IS NOT NULL THEN
      SET v_msg = CONCAT('Dokumentu ', v_nr, ' nie można podpiąć do tej faktury: podpina się tylko dokumenty ',
                         'magazynowe jej kontrahenta.');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
    END IF;
    SELECT IF(d.nrdokmag <> '', d.nrdokmag, d.GUID) INTO v_nr
      FROM @AUTH@.oppo p JOIN @AUTH@.opng d ON d.GUID = p.GUIDNg
     WHERE p.idnwz_guid = p_invoice AND p.GUIDNg <> p_invoice
       AND EXISTS (SELECT 1 FROM @AUTH@.oppo q WHERE q.GUIDNg = p.GUIDNg AND q.idnwz_guid NOT IN ('', p_invoice))
     LIMIT 1;
    IF v_nr IS NOT NULL THEN
      SET v_msg = CONCAT('Dokument magazynowy ', v_nr, ' jest już podpięty do innej faktury.');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
    END IF;
    UPDATE @AUTH@.oppo SET IdnWZ = v_idn, idnOperfin = v_idn
     WHERE idnwz_guid = p_invoice AND GUIDNg <> p_invoice AND NOT (IdnWZ = v_idn AND idnOperfin = v_idn);
  END IF;
END
