CREATE OR REPLACE PROCEDURE _opng_vat_wal_write(IN p_guid VARCHAR(38), IN p_copy TINYINT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The VAT table of a stored document in its currency (opng_vat_wal), one
  -- row per rate, written anew in the caller's transaction; a document in
  -- złoty (waluta 0) keeps none. A rate that is none of the fourteen
  -- built-in ones counts with the first, as in the złoty table.
  --   p_copy 1 (the edit copy's apply, or a count of a document whose
  --     positions came from the edit tables) and the session's copy of the
  --     document present: the copy's rate rows as its totals completed
  --     them, typed rows as typed;
  --   else a table the user typed (blokada_przeliczenia_tab_vat 1): each
  --     złoty amount of its bucket divided by the document's rate, rounded
  --     to the cent, as the VAT table does with a typed złoty amount;
  --   else from the stored positions (with the warehouse documents' an
  --     invoice takes over, and a correction's position that changes the
  --     rate moving what its corrected position held from the old rate to
  --     the new one, as the złoty table counts them): per rate the net in
  --     currency is the positions' net in currency summed and rounded to
  --     the cent once, the VAT that net times the rate rounded to the cent
  --     once, the gross their sum. Rounded per rate, not per position, as
  --     the edit copy's rate rows are.
  -- The header's totals in the currency are then the sums of these rows
  -- (nettowal, vatWal, BruttoWal), so that the rate lines of a paper add up
  -- to its net, "VAT:" and the amount due: the VAT and gross the złoty
  -- amounts divided by the rate differed from the rows' sums by a cent;
  -- the amount to settle in the currency (CKwotaWal) of an invoice, bill
  -- or their correction follows them (its net where it settles the net),
  -- where it is settled in the document's own currency at its rate. Only
  -- a document with positions: a table typed without any (the registry
  -- book's documents) keeps the currency amounts its station wrote. The
  -- header is written only where a total changes, after the rows, as the
  -- caller holds the header already.
  -- An unknown GUID writes nothing. The rows are counted into a work table
  -- of the session first (any table of its name dropped), then each stored
  -- row is written, updated or deleted by its key, after a plain read of
  -- which rows there are: a delete of the document's range would lock the
  -- gap beside it, where other stations' saves add their own documents'
  -- rows, and a document in złoty without rows writes and locks nothing.
this: BEGIN
  DECLARE v_wal INT DEFAULT NULL;
  DECLARE v_kurs DECIMAL(19,6) DEFAULT 1;
  DECLARE v_locked, v_fvwz, v_done TINYINT DEFAULT 0;
  DECLARE v_id, v_bucket INT;
  DECLARE v_rate, v_n, v_v, v_b DECIMAL(19,4);
  DECLARE c_gone CURSOR FOR
    SELECT w.idnvat FROM @AUTH@.opng_vat_wal w
     WHERE w.GUIDNg = p_guid AND NOT EXISTS (SELECT 1 FROM _opng_vat_wal_rows r WHERE r.idnvat = w.idnvat);
  DECLARE c_rows CURSOR FOR SELECT idnvat, bucket, stawka, NettoWal, VatWal, BruttoWal FROM _opng_vat_wal_rows;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  SELECT waluta, IF(kurs > 0, kurs, 1), blokada_przeliczenia_tab_vat = 1, fvrudowz <> 0
    INTO v_wal, v_kurs, v_locked, v_fvwz
    FROM @AUTH@.opng WHERE GUID = p_guid ORDER BY idn LIMIT 1;
  IF v_wal IS NULL OR (v_wal = 0 AND NOT EXISTS (SELECT 1 FROM @AUTH@.opng_vat_wal WHERE GUIDNg = p_guid)) THEN
    LEAVE this;
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _opng_vat_wal_rows;
  CREATE TEMPORARY TABLE _opng_vat_wal_rows (
    idnvat INT NOT NULL PRIMARY KEY, bucket INT NOT NULL DEFAULT 0, stawka DECIMAL(19,4) NOT NULL DEFAULT 0,
    NettoWal DECIMAL(19,4) NOT NULL DEFAULT 0, VatWal DECIMAL(19,4) NOT NULL DEFAULT 0,
    BruttoWal DECIMAL(19,4) NOT NULL DEFAULT 0
  ) ENGINE=InnoDB;
  -- (A document now in złoty counts no rows: its stored ones go.)
  IF v_wal <> 0 AND p_copy AND EXISTS (SELECT 1 FROM @AUTH@.opng_vat_e WHERE IdnOper_e = p_guid) THEN
    INSERT INTO _opng_vat_wal_rows (idnvat, bucket, stawka, NettoWal, VatWal, BruttoWal)
      SELECT S.id, _ng_e_vat_bucket(S.id), _ng_e_vat_rate(S.id), S.n, S.v, S.b
        FROM (SELECT IF(idnvat IN (1, 4, 5, 2, 3, 6, 7, 8, 15, 16, 17, 18, 19), idnvat, 0) AS id,
                     SUM(NettoWal) AS n, SUM(VatWal) AS v, SUM(BruttoWal) AS b
                FROM @AUTH@.opng_vat_e WHERE IdnOper_e = p_guid GROUP BY 1) S
       WHERE S.n <> 0 OR S.v <> 0 OR S.b <> 0;
  ELSEIF v_wal <> 0 AND v_locked THEN
    INSERT INTO _opng_vat_wal_rows (idnvat, bucket, stawka, NettoWal, VatWal, BruttoWal)
      SELECT B.id, _ng_e_vat_bucket(B.id), _ng_e_vat_rate(B.id),
             ROUND(B.n / v_kurs, 2), ROUND(B.v / v_kurs, 2), ROUND(B.b / v_kurs, 2)
        FROM (SELECT 0 AS id, tabwartnetto1 AS n, tabwartvat1 AS v, tabwartbrutto1 AS b FROM @AUTH@.opng WHERE GUID = p_guid
              UNION ALL SELECT 1, tabwartnetto2, tabwartvat2, tabwartbrutto2 FROM @AUTH@.opng WHERE GUID = p_guid
              UNION ALL SELECT 4, tabwartnetto3, tabwartvat3, tabwartbrutto3 FROM @AUTH@.opng WHERE GUID = p_guid
              UNION ALL SELECT 5, tabwartnetto4, tabwartvat4, tabwartbrutto4 FROM @AUTH@.opng WHERE GUID = p_guid
              UNION ALL SELECT 2, tabwartnetto5, 0, tabwartbrutto5 FROM @AUTH@.opng WHERE GUID = p_guid
              UNION ALL SELECT 3, tabwartnetto6, 0, tabwartbrutto6 FROM @AUTH@.opng WHERE GUID = p_guid
              UNION ALL SELECT 6, tabwartnetto7, tabwartvat7, tabwartbrutto7 FROM @AUTH@.opng WHERE GUID = p_guid
              UNION ALL SELECT 7, tabwartnetto8, tabwartvat8, tabwartbrutto8 FROM @AUTH@.opng WHERE GUID = p_guid
              UNION ALL SELECT 8, tabwartnetto9, tabwartvat9, tabwartbrutto9 FROM @AUTH@.opng WHERE GUID = p_guid
              UNION ALL SELECT 15, tabwartnetto10, tabwartvat10, tabwartbrutto10 FROM @AUTH@.opng WHERE GUID = p_guid
              UNION ALL SELECT 16, tabwartnetto11, tabwartvat11, tabwartbrutto11 FROM @AUTH@.opng WHERE GUID = p_guid
              UNION ALL SELECT 17, tabwartnetto12, tabwartvat12, tabwartbrutto12 FROM @AUTH@.opng WHERE GUID = p_guid
              UNION ALL SELECT 18, tabwartnetto13, 0, tabwartbrutto13 FROM @AUTH@.opng WHERE GUID = p_guid
              UNION ALL SELECT 19, tabwartnetto14, 0, tabwartbrutto14 FROM @AUTH@.opng WHERE GUID = p_guid) B
       WHERE B.n <> 0 OR B.v <> 0 OR B.b <> 0;
  ELSEIF v_wal <> 0 THEN
    INSERT INTO _opng_vat_wal_rows (idnvat, bucket, stawka, NettoWal, VatWal, BruttoWal)
      SELECT R.id, _ng_e_vat_bucket(R.id), R.r, R.n, _po_e_r(R.n * R.r, 2), R.n + _po_e_r(R.n * R.r, 2)
        FROM (SELECT S.id, _ng_e_vat_rate(S.id) AS r, _po_e_r(S.w, 2) AS n
                FROM (SELECT IF(P.idnvat IN (1, 4, 5, 2, 3, 6, 7, 8, 15, 16, 17, 18, 19), P.idnvat, 0) AS id,
                             SUM(P.w) AS w
                        FROM (SELECT idnvat, wartnetWal AS w FROM @AUTH@.oppo WHERE GUIDNg = p_guid AND deleted = 0
                              UNION ALL
                              SELECT idnvat, wartnetWal FROM @AUTH@.oppo
                               WHERE v_fvwz = 1 AND idnwz_guid = p_guid AND GUIDNg <> p_guid AND deleted = 0
                              UNION ALL
                              SELECT IF(X.s = 1, M.idnvat, M.idnvat_bylo), X.s * M.w
                                FROM (SELECT C.idnvat, COALESCE(L.idnvat, K.idnvat) AS idnvat_bylo,
                                             K.wartnetWal + COALESCE(E.w, 0) AS w
                                        FROM @AUTH@.oppo C JOIN @AUTH@.oppo K ON K.GUID = C.GUIDKorPO
                                        LEFT JOIN (SELECT C2.idn, SUM(O.wartnetWal) AS w, MAX(O.idn) AS ostatnia
                                                     FROM @AUTH@.oppo C2 JOIN @AUTH@.oppo O ON O.GUIDKorPO = C2.GUIDKorPO
                                                      AND O.idn < C2.idn AND O.deleted = 0 AND O.rodzaj NOT IN (65, 66, 70)
                                                    WHERE C2.GUIDNg = p_guid AND C2.GUIDKorPO <> '' GROUP BY C2.idn) E
                                          ON E.idn = C.idn
                                        LEFT JOIN @AUTH@.oppo L ON L.idn = E.ostatnia
                                       WHERE C.GUIDNg = p_guid AND C.deleted = 0 AND C.GUIDKorPO <> ''
                                         AND COALESCE(L.idnvat, K.idnvat) <> C.idnvat) M
                                JOIN (SELECT 1 AS s UNION ALL SELECT -1) X) P
                       GROUP BY 1) S) R
       WHERE R.n <> 0;
  END IF;
  SET v_done = 0;
  OPEN c_gone;
  gone: LOOP
    FETCH c_gone INTO v_id;
    IF v_done THEN
      LEAVE gone;
    END IF;
    DELETE FROM @AUTH@.opng_vat_wal WHERE GUIDNg = p_guid AND idnvat = v_id;
  END LOOP;
  CLOSE c_gone;
  SET v_done = 0;
  OPEN c_rows;
  put: LOOP
    FETCH c_rows INTO v_id, v_bucket, v_rate, v_n, v_v, v_b;
    IF v_done THEN
      LEAVE put;
    END IF;
    IF EXISTS (SELECT 1 FROM @AUTH@.opng_vat_wal WHERE GUIDNg = p_guid AND idnvat = v_id) THEN
      UPDATE @AUTH@.opng_vat_wal SET bucket = v_bucket, stawka = v_rate, NettoWal = v_n, VatWal = v_v, BruttoWal = v_b
       WHERE GUIDNg = p_guid AND idnvat = v_id;
    ELSE
      INSERT INTO @AUTH@.opng_vat_wal (GUIDNg, idnvat, bucket, stawka, NettoWal, VatWal, BruttoWal)
        VALUES (p_guid, v_id, v_bucket, v_rate, v_n, v_v, v_b);
    END IF;
  END LOOP;
  CLOSE c_rows;
  IF v_wal <> 0 AND (EXISTS (SELECT 1 FROM @AUTH@.oppo WHERE GUIDNg = p_guid AND deleted = 0)
                     OR (v_fvwz = 1 AND EXISTS (SELECT 1 FROM @AUTH@.oppo
                                                 WHERE idnwz_guid = p_guid AND GUIDNg <> p_guid AND deleted = 0))) THEN
    SELECT IFNULL(SUM(NettoWal), 0), IFNULL(SUM(VatWal), 0), IFNULL(SUM(BruttoWal), 0)
      INTO v_n, v_v, v_b FROM _opng_vat_wal_rows;
    UPDATE @AUTH@.opng
       SET nettowal = v_n, vatWal = v_v, BruttoWal = v_b,
           CKwotaWal = IF(rodzaj IN (1, 2, 3, 4, 5, 23, 50, 62, 80, 81, 85, 86, 90)
                          AND waluta_rozliczen IN (0, waluta) AND kurs_rozliczen IN (0, kurs),
                          IF(nettodorozrach <> 0, v_n, v_b), CKwotaWal)
     WHERE GUID = p_guid
       AND NOT (nettowal <=> v_n AND vatWal <=> v_v AND BruttoWal <=> v_b
                AND CKwotaWal <=> IF(rodzaj IN (1, 2, 3, 4, 5, 23, 50, 62, 80, 81, 85, 86, 90)
                                     AND waluta_rozliczen IN (0, waluta) AND kurs_rozliczen IN (0, kurs),
                                     IF(nettodorozrach <> 0, v_n, v_b), CKwotaWal));
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _opng_vat_wal_rows;
END
