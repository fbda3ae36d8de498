CREATE OR REPLACE PROCEDURE _ng_e_totals(IN p_guid VARCHAR(38), IN p_full TINYINT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The copy's VAT table and header totals: the rate sums moved by the
  -- positions whose values changed since they were last added (p_full: the
  -- positions summed again), each rate's row completed, then the header's
  -- VAT-table columns, net, VAT, gross, the sums in currency, the amount to
  -- settle and the count of positions. At most 14 rate rows are read,
  -- whatever the number of positions.
  -- A row is completed by what was typed into it last (Fixed): 0 nothing,
  -- its amounts come from its sums and its currency amounts from its net in
  -- currency; 1 an amount in currency, its gross in currency is net plus
  -- VAT and its PLN amounts follow at the document's rate (net and gross
  -- each rounded to the grosz, the VAT their difference); 2 a PLN amount,
  -- its net and VAT stay as typed and its gross is their sum. A table with
  -- a typed row is the document's typed table (blokada_przeliczenia_tab_vat
  -- 1), whose sums in currency are its rows'.
  -- A correction's position (GUIDKorPO) holds differences; where it changes
  -- the rate (idnvat other than idnvat_Bylo) the corrected position is taken
  -- off at its old rate (what it was, *_Bylo) and put on at its new one
  -- (what it was plus the differences), so each rate's row moves by what
  -- the document holds at that rate after the correction minus before it.
  -- Such a position's two moves are not in its added values, so a changed
  -- position that moves or moved the rate, or the removal of one
  -- (@ng_e_vat_full, set by the delete trigger), sums the copy again.
  -- Called outside a transaction, it is one transaction of its own
  -- (_ng_e_tx_begin): its reads of the copy's rows hold no gap that another
  -- session adds its own rows into.
BEGIN
  DECLARE v_gross TINYINT DEFAULT _ng_e_is_gross(p_guid);
  DECLARE v_k DECIMAL(19,4) DEFAULT 1;
  DECLARE v_wal INT DEFAULT 0;
  DECLARE v_typed TINYINT DEFAULT 0;
  DECLARE v_own, v_moved, v_dirty TINYINT DEFAULT 0;
  DECLARE v_done, v_id, v_have INT DEFAULT 0;
  DECLARE v_n, v_v, v_b, v_w DECIMAL(19,4);
  DECLARE c_sums CURSOR FOR SELECT idnvat, n, v, b, w FROM _ng_e_vat_sums ORDER BY idnvat;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_own THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  CALL _ng_e_tx_begin(v_own);
  -- Plain reads: a subquery of IF would lock what it reads, other sessions'
  -- rows too where the server scans the table.
  -- Both in one read of the changed positions.
  SELECT IFNULL(MAX(GUIDKorPO <> '' AND (idnvat <> idnvat_Bylo OR e_vat_id <> idnvat_Bylo)), 0), COUNT(*) > 0
    INTO v_moved, v_dirty FROM @AUTH@.oppo_e
   WHERE IdnOper_e = p_guid AND ng_e_vat_dirty = 1;
  IF NOT p_full AND (@ng_e_vat_full <=> p_guid OR v_moved) THEN
    SET p_full = 1;
  END IF;
  IF @ng_e_vat_full <=> p_guid THEN
    SET @ng_e_vat_full = NULL;
  END IF;
  -- What each rate's sums move by (all of them, when summed again), read
  -- plainly and then written into each rate's row by its key: an insert
  -- that updates a row it finds there would lock the next rate's row too,
  -- another copy's where this copy's rows end.
  DROP TEMPORARY TABLE IF EXISTS _ng_e_vat_sums;
  CREATE TEMPORARY TABLE _ng_e_vat_sums (
    idnvat INT NOT NULL PRIMARY KEY,
    n DECIMAL(19,4) NOT NULL DEFAULT 0, v DECIMAL(19,4) NOT NULL DEFAULT 0,
    b DECIMAL(19,4) NOT NULL DEFAULT 0, w DECIMAL(19,4) NOT NULL DEFAULT 0
  ) ENGINE=InnoDB;
  IF p_full THEN
    UPDATE @AUTH@.opng_vat_e SET sum_netto = 0, sum_vat = 0, sum_brutto = 0, sum_nettowal = 0 WHERE IdnOper_e = p_guid;
    INSERT INTO _ng_e_vat_sums (idnvat, n, v, b, w)
      SELECT d.idnvat, SUM(d.n), SUM(d.v), SUM(d.b), SUM(d.w)
        FROM (SELECT idnvat, ROUND(wartnet, 2) AS n, ROUND(wartvat, 2) AS v, ROUND(wartbrt, 2) AS b, wartnetWal AS w
                FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid AND NOT (GUIDKorPO <> '' AND idnvat <> idnvat_Bylo)
              UNION ALL
              SELECT idnvat, ROUND(wartnet_Bylo + wartnet, 2), ROUND(wartvat_Bylo + wartvat, 2),
                     ROUND(wartBrt_Bylo + wartbrt, 2), wartnetWal_Bylo + wartnetWal
                FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid AND GUIDKorPO <> '' AND idnvat <> idnvat_Bylo
              UNION ALL
              SELECT idnvat_Bylo, -ROUND(wartnet_Bylo, 2), -ROUND(wartvat_Bylo, 2), -ROUND(wartBrt_Bylo, 2),
                     -wartnetWal_Bylo
                FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid AND GUIDKorPO <> '' AND idnvat <> idnvat_Bylo) d
       GROUP BY d.idnvat;
    UPDATE @AUTH@.oppo_e SET e_vat_id = idnvat, e_net = wartnet, e_vat = wartvat, e_brt = wartbrt,
                             e_netwal = wartnetWal, ng_e_vat_dirty = 0
     WHERE IdnOper_e = p_guid AND ng_e_vat_dirty = 1;
  ELSEIF v_dirty THEN
    -- The changed positions only: what they had added goes, what they hold comes.
    INSERT INTO _ng_e_vat_sums (idnvat, n, v, b, w)
      SELECT d.idnvat, SUM(d.n), SUM(d.v), SUM(d.b), SUM(d.w)
        FROM (SELECT idnvat, ROUND(wartnet, 2) AS n, ROUND(wartvat, 2) AS v, ROUND(wartbrt, 2) AS b, wartnetWal AS w
                FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid AND ng_e_vat_dirty = 1
              UNION ALL
              SELECT e_vat_id, -ROUND(e_net, 2), -ROUND(e_vat, 2), -ROUND(e_brt, 2), -e_netwal
                FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid AND ng_e_vat_dirty = 1) d
       GROUP BY d.idnvat;
    -- One table only: under READ COMMITTED an update of one table passes
    -- over other sessions' rows it does not change, where an update of a
    -- join would wait for them.
    UPDATE @AUTH@.oppo_e SET e_vat_id = idnvat, e_net = wartnet, e_vat = wartvat, e_brt = wartbrt,
                             e_netwal = wartnetWal, ng_e_vat_dirty = 0
     WHERE IdnOper_e = p_guid AND ng_e_vat_dirty = 1;
  END IF;
  SET v_done = 0;
  OPEN c_sums;
  rates: LOOP
    FETCH c_sums INTO v_id, v_n, v_v, v_b, v_w;
    IF v_done THEN
      LEAVE rates;
    END IF;
    SELECT COUNT(*) INTO v_have FROM @AUTH@.opng_vat_e WHERE IdnOper_e = p_guid AND idnvat = v_id;
    IF v_have > 0 THEN
      UPDATE @AUTH@.opng_vat_e SET sum_netto = sum_netto + v_n, sum_vat = sum_vat + v_v, sum_brutto = sum_brutto + v_b,
                                   sum_nettowal = sum_nettowal + v_w
       WHERE IdnOper_e = p_guid AND idnvat = v_id;
    ELSE
      INSERT INTO @AUTH@.opng_vat_e (IdnOper_e, idnvat, bucket, stawka, sum_netto, sum_vat, sum_brutto, sum_nettowal)
        VALUES (p_guid, v_id, _ng_e_vat_bucket(v_id), _ng_e_vat_rate(v_id), v_n, v_v, v_b, v_w);
    END IF;
  END LOOP;
  CLOSE c_sums;
  DROP TEMPORARY TABLE IF EXISTS _ng_e_vat_sums;
  SET v_done = 0;
  SELECT IF(kurs > 0, kurs, 1), waluta INTO v_k, v_wal FROM @AUTH@.opng_e WHERE GUID = p_guid;
  -- Left to right: each value below reads the ones set before it.
  UPDATE @AUTH@.opng_vat_e
     SET netto = CASE Fixed WHEN 0 THEN _ng_e_vat_part('N', v_gross, stawka, sum_netto, sum_brutto)
                            WHEN 1 THEN _po_e_r(NettoWal * v_k, 2) ELSE netto END,
         brutto = CASE Fixed WHEN 0 THEN _ng_e_vat_part('B', v_gross, stawka, sum_netto, sum_brutto)
                             WHEN 1 THEN _po_e_r((NettoWal + VatWal) * v_k, 2) ELSE netto + vat END,
         vat = CASE Fixed WHEN 0 THEN _ng_e_vat_part('V', v_gross, stawka, sum_netto, sum_brutto)
                          WHEN 1 THEN brutto - netto ELSE vat END,
         NettoWal = IF(Fixed = 0, IF(v_wal = 0, netto, _po_e_r(sum_nettowal, 2)), NettoWal),
         VatWal = IF(Fixed = 0, IF(v_wal = 0, vat, _po_e_r(NettoWal * stawka, 2)), VatWal),
         BruttoWal = IF(Fixed < 2, NettoWal + VatWal, BruttoWal)
   WHERE IdnOper_e = p_guid;
  SELECT IFNULL(MAX(Fixed > 0), 0) INTO v_typed FROM @AUTH@.opng_vat_e WHERE IdnOper_e = p_guid;
  -- The header's VAT-table columns and totals from the rate rows read once
  -- (a subquery for each of 45 columns read them again).
  UPDATE @AUTH@.opng_e h
    JOIN (SELECT SUM(IF(bucket = 0, netto, NULL)) AS tabwartnetto1,
                 SUM(IF(bucket = 0, brutto, NULL)) AS tabwartbrutto1,
                 SUM(IF(bucket = 0, vat, NULL)) AS tabwartvat1,
                 SUM(IF(bucket = 1, netto, NULL)) AS tabwartnetto2,
                 SUM(IF(bucket = 1, brutto, NULL)) AS tabwartbrutto2,
                 SUM(IF(bucket = 1, vat, NULL)) AS tabwartvat2,
                 SUM(IF(bucket = 2, netto, NULL)) AS tabwartnetto3,
                 SUM(IF(bucket = 2, brutto, NULL)) AS tabwartbrutto3,
                 SUM(IF(bucket = 2, vat, NULL)) AS tabwartvat3,
                 SUM(IF(bucket = 3, netto, NULL)) AS tabwartnetto4,
                 SUM(IF(bucket = 3, brutto, NULL)) AS tabwartbrutto4,
                 SUM(IF(bucket = 3, vat, NULL)) AS tabwartvat4,
                 SUM(IF(bucket = 4, netto, NULL)) AS tabwartnetto5,
                 SUM(IF(bucket = 4, brutto, NULL)) AS tabwartbrutto5,
                 SUM(IF(bucket = 4, vat, NULL)) AS tabwartvat5,
                 SUM(IF(bucket = 5, netto, NULL)) AS tabwartnetto6,
                 SUM(IF(bucket = 5, brutto, NULL)) AS tabwartbrutto6,
                 SUM(IF(bucket = 5, vat, NULL)) AS tabwartvat6,
                 SUM(IF(bucket = 6, netto, NULL)) AS tabwartnetto7,
                 SUM(IF(bucket = 6, brutto, NULL)) AS tabwartbrutto7,
                 SUM(IF(bucket = 6, vat, NULL)) AS tabwartvat7,
                 SUM(IF(bucket = 7, netto, NULL)) AS tabwartnetto8,
                 SUM(IF(bucket = 7, brutto, NULL)) AS tabwartbrutto8,
                 SUM(IF(bucket = 7, vat, NULL)) AS tabwartvat8,
                 SUM(IF(bucket = 8, netto, NULL)) AS tabwartnetto9,
                 SUM(IF(bucket = 8, brutto, NULL)) AS tabwartbrutto9,
                 SUM(IF(bucket = 8, vat, NULL)) AS tabwartvat9,
                 SUM(IF(bucket = 9, netto, NULL)) AS tabwartnetto10,
                 SUM(IF(bucket = 9, brutto, NULL)) AS tabwartbrutto10,
                 SUM(IF(bucket = 9, vat, NULL)) AS tabwartvat10,
                 SUM(IF(bucket = 10, netto, NULL)) AS tabwartnetto11,
                 SUM(IF(bucket = 10, brutto, NULL)) AS tabwartbrutto11,
                 SUM(IF(bucket = 10, vat, NULL)) AS tabwartvat11,
                 SUM(IF(bucket = 11, netto, NULL)) AS tabwartnetto12,
                 SUM(IF(bucket = 11, brutto, NULL)) AS tabwartbrutto12,
                 SUM(IF(bucket = 11, vat, NULL)) AS tabwartvat12,
                 SUM(IF(bucket = 12, netto, NULL)) AS tabwartnetto13,
                 SUM(IF(bucket = 12, brutto, NULL)) AS tabwartbrutto13,
                 SUM(IF(bucket = 13, netto, NULL)) AS tabwartnetto14,
                 SUM(IF(bucket = 13, brutto, NULL)) AS tabwartbrutto14,
                 SUM(netto) AS netto,
                 SUM(vat) AS vat,
                 SUM(brutto) AS brutto,
                 SUM(IF(v_typed OR v_wal <> 0, NettoWal, sum_nettowal)) AS nettowal
            FROM @AUTH@.opng_vat_e WHERE IdnOper_e = p_guid) a
     SET h.tabwartnetto1 = IFNULL(a.tabwartnetto1, 0),
         h.tabwartbrutto1 = IFNULL(a.tabwartbrutto1, 0),
         h.tabwartvat1 = IFNULL(a.tabwartvat1, 0),
         h.tabwartnetto2 = IFNULL(a.tabwartnetto2, 0),
         h.tabwartbrutto2 = IFNULL(a.tabwartbrutto2, 0),
         h.tabwartvat2 = IFNULL(a.tabwartvat2, 0),
         h.tabwartnetto3 = IFNULL(a.tabwartnetto3, 0),
         h.tabwartbrutto3 = IFNULL(a.tabwartbrutto3, 0),
         h.tabwartvat3 = IFNULL(a.tabwartvat3, 0),
         h.tabwartnetto4 = IFNULL(a.tabwartnetto4, 0),
         h.tabwartbrutto4 = IFNULL(a.tabwartbrutto4, 0),
         h.tabwartvat4 = IFNULL(a.tabwartvat4, 0),
         h.tabwartnetto5 = IFNULL(a.tabwartnetto5, 0),
         h.tabwartbrutto5 = IFNULL(a.tabwartbrutto5, 0),
         h.tabwartvat5 = IFNULL(a.tabwartvat5, 0),
         h.tabwartnetto6 = IFNULL(a.tabwartnetto6, 0),
         h.tabwartbrutto6 = IFNULL(a.tabwartbrutto6, 0),
         h.tabwartvat6 = IFNULL(a.tabwartvat6, 0),
         h.tabwartnetto7 = IFNULL(a.tabwartnetto7, 0),
         h.tabwartbrutto7 = IFNULL(a.tabwartbrutto7, 0),
         h.tabwartvat7 = IFNULL(a.tabwartvat7, 0),
         h.tabwartnetto8 = IFNULL(a.tabwartnetto8, 0),
         h.tabwartbrutto8 = IFNULL(a.tabwartbrutto8, 0),
         h.tabwartvat8 = IFNULL(a.tabwartvat8, 0),
         h.tabwartnetto9 = IFNULL(a.tabwartnetto9, 0),
         h.tabwartbrutto9 = IFNULL(a.tabwartbrutto9, 0),
         h.tabwartvat9 = IFNULL(a.tabwartvat9, 0),
         h.tabwartnetto10 = IFNULL(a.tabwartnetto10, 0),
         h.tabwartbrutto10 = IFNULL(a.tabwartbrutto10, 0),
         h.tabwartvat10 = IFNULL(a.tabwartvat10, 0),
         h.tabwartnetto11 = IFNULL(a.tabwartnetto11, 0),
         h.tabwartbrutto11 = IFNULL(a.tabwartbrutto11, 0),
         h.tabwartvat11 = IFNULL(a.tabwartvat11, 0),
         h.tabwartnetto12 = IFNULL(a.tabwartnetto12, 0),
         h.tabwartbrutto12 = IFNULL(a.tabwartbrutto12, 0),
         h.tabwartvat12 = IFNULL(a.tabwartvat12, 0),
         h.tabwartnetto13 = IFNULL(a.tabwartnetto13, 0),
         h.tabwartbrutto13 = IFNULL(a.tabwartbrutto13, 0),
         h.tabwartnetto14 = IFNULL(a.tabwartnetto14, 0),
         h.tabwartbrutto14 = IFNULL(a.tabwartbrutto14, 0),
         h.netto = IFNULL(a.netto, 0),
         h.vat = IFNULL(a.vat, 0),
         h.brutto = IFNULL(a.brutto, 0),
         h.nettowal = IFNULL(a.nettowal, 0),
         h.blokada_przeliczenia_tab_vat = v_typed,
         h.CKwota = IF(h.nettodorozrach <> 0, IFNULL(a.netto, 0), IFNULL(a.brutto, 0)),
         h.ilepoz = (SELECT COUNT(*) FROM @AUTH@.oppo_e WHERE IdnOper_e = p_guid)
   WHERE h.GUID = p_guid;
  -- In the document's currency the net, VAT and gross are the sums of its
  -- rate rows in the currency (each rate rounded once, typed rows as
  -- typed), the rows the save stores, so that the rate lines add up to the
  -- totals; a document in złoty keeps its złoty amounts there. The amount
  -- to settle follows.
  SELECT IFNULL(SUM(VatWal), 0), IFNULL(SUM(BruttoWal), 0) INTO v_v, v_b
    FROM @AUTH@.opng_vat_e WHERE IdnOper_e = p_guid;
  UPDATE @AUTH@.opng_e h
     SET BruttoWal = IF(h.waluta = 0, h.brutto, v_b),
         vatWal = IF(h.waluta = 0, h.vat, v_v),
         CKwotaWal = IF(h.waluta = 0, h.CKwota, IF(h.nettodorozrach <> 0, h.nettowal, h.BruttoWal))
   WHERE h.GUID = p_guid;
  IF v_own THEN
    COMMIT;
  END IF;
END
