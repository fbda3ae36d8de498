CREATE OR REPLACE PROCEDURE erp_vat_tools(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                          IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The server's VAT rates and the VAT table of a document:
  --   'Select.default.IdVat': IdVat, the rate new goods take (the value of
  --     'VAT.Default.IdVat', 15 (23 %) when it is not set or not a rate);
  --   'Select.erp_vat.all': ID, name, shortname, VALUE, visible, not_used,
  --     IdOrder, PrevYear of every rate in the order of IdOrder;
  --   'Update.oper' (p1 the header's GUID; p2 '1' when the positions came
  --     from the edit tables, which the apply has moved into oppo): the
  --     header's VAT table by rate (tabwartnetto<n>, tabwartvat<n>,
  --     tabwartbrutto<n>, bucket n of the n-th built-in rate, an unknown
  --     rate in the first) from its stored positions, counted as the
  --     program counts it: each position's amounts rounded to the grosz
  --     (kinds 81 and 12 take the acquisition cost off the net), then from
  --     the gross sum of each rate for a header counted from gross (see
  --     v_gross below), else from the net sum, each amount rounded to the
  --     grosz half away from zero (a correction's position that changes
  --     the rate moves what its corrected position held from the old rate
  --     to the new one), unless the header's table was typed
  --     (blokada_przeliczenia_tab_vat 1), which stays; then the totals as
  --     below. An invoice for warehouse documents (fvrudowz) counts the
  --     warehouse documents' positions it takes over (idnwz_guid) too;
  --   'Update.oper.saved' (p1 the GUID, p3 'OPNG.after.apply' or '', p4 the
  --     header's idn, p5 its GTU codes or NULL): 'Update.oper' of a document
  --     whose save has written its positions and valued them
  --     (zelto_oppo_mag_tool), in the same one write of the header as the
  --     step's: the row of that idn also takes the positions' count and
  --     sums (ilepoz, ilepozzreal no higher, wartmag, waga, objetosc while
  --     it has positions), p5 as its jpkgtu unless NULL, and with p3 the
  --     payer (its counterparty where it has none) and the payer's NIP from
  --     the payer's card, read without a lock;
  --   'Update.oper.from.tabwart_x' (p1 the GUID): the header's netto, vat and
  --     brutto (with bezodliczen) are the sums of its VAT table as it stands
  --     (a typed table of a purchase, a correction's differences);
  --   each of the three also writes the document's table in its currency
  --     (_opng_vat_wal_write; with 'Update.oper' p2 '1' from the edit copy's
  --     rate rows where the session holds the copy);
  --   't_edit_ng_vat.Create': the session's empty table t_edit_ng_vat of a
  --     document's VAT table by rate (IdVat, Vat_name, Vat_ShortName,
  --     Vat_value, IdOrder, netto, vat, brutto), made anew whatever a table
  --     of that name held, and the two empty tables a station hands its
  --     positions in: t_edit_ng_vat_ng (one row: the document's GUID and the
  --     header columns the counting depends on) and t_edit_ng_vat_poz (each
  --     position's idnvat, wartnet, wartbrt, koszt_nabycia);
  --   't_edit_ng_vat.Init' (p1 the document's GUID): t_edit_ng_vat filled
  --     with the document's VAT table as 'Update.oper' counts it into the
  --     header, one row for each rate whose amounts are not all 0: from the positions
  --     handed in the session's tables when t_edit_ng_vat_ng names the
  --     document (the station's positions, not saved yet), else from the
  --     stored document (a header whose table was typed, blokada 1, gives
  --     the rows of its typed table). Writes nothing but the session's own
  --     table.
  -- An unknown GUID changes nothing; the work is in the caller's transaction.
  -- Runs with its owner's rights: with the caller's, a logged-on station's
  -- one update of the header joined to the positions' sums was refused
  -- for the logon schema's tables the header's triggers read. It writes
  -- nothing a station may not write itself, and the triggers still judge
  -- the station by its server-authenticated account.
BEGIN
  DECLARE r1 DECIMAL(10,4) DEFAULT 0;
  DECLARE r2 DECIMAL(10,4) DEFAULT 0;
  DECLARE r3 DECIMAL(10,4) DEFAULT 0;
  DECLARE r4 DECIMAL(10,4) DEFAULT 0;
  DECLARE r5 DECIMAL(10,4) DEFAULT 0;
  DECLARE r6 DECIMAL(10,4) DEFAULT 0;
  DECLARE r7 DECIMAL(10,4) DEFAULT 0;
  DECLARE r8 DECIMAL(10,4) DEFAULT 0;
  DECLARE r9 DECIMAL(10,4) DEFAULT 0;
  DECLARE r10 DECIMAL(10,4) DEFAULT 0;
  DECLARE r11 DECIMAL(10,4) DEFAULT 0;
  DECLARE r12 DECIMAL(10,4) DEFAULT 0;
  DECLARE r13 DECIMAL(10,4) DEFAULT 0;
  DECLARE r14 DECIMAL(10,4) DEFAULT 0;
  DECLARE v_gross TINYINT DEFAULT 0;
  DECLARE v_cost TINYINT DEFAULT 0;
  DECLARE v_locked TINYINT DEFAULT 0;
  DECLARE v_fvwz TINYINT DEFAULT 0;
  DECLARE v_stored TINYINT DEFAULT 0;
  DECLARE v_saved TINYINT DEFAULT p_action = 'Update.oper.saved';
  DECLARE v_idn INT DEFAULT NULL;
  DECLARE v_payer INT DEFAULT 0;
  DECLARE v_after TINYINT DEFAULT 0;
  DECLARE v_payer_guid VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci DEFAULT NULL;
  DECLARE v_payer_nip VARCHAR(20) CHARACTER SET cp1250 COLLATE cp1250_polish_ci DEFAULT NULL;
  IF p_action LIKE 'RV.%' THEN
    CALL _rv_tools(p_action, p1, p2);
  ELSEIF p_action = 'Select.default.IdVat' THEN
    SELECT IFNULL((SELECT v.ID FROM @AUTH@._db_globals g JOIN @AUTH@.erp_vat v ON v.ID = CAST(g.`Value` AS INT)
                    WHERE g.`Key` = 'VAT.Default.IdVat' AND g.`Value` REGEXP '^[0-9]{1,9}$' LIMIT 1), 15) AS IdVat;
  ELSEIF p_action = 'Select.erp_vat.all' THEN
    SELECT ID, name, shortname, `VALUE`, visible, not_used, IdOrder, PrevYear FROM @AUTH@.erp_vat ORDER BY IdOrder, ID;
  ELSEIF p_action IN ('Update.oper', 'Update.oper.saved') THEN
    IF v_saved THEN
      SET v_idn = CAST(p4 AS SIGNED);
      SET v_after = p3 = 'OPNG.after.apply';
    END IF;
    -- The built-in rates (a missing rate counts 0) and how the header is
    -- counted, read in one statement. Counted from gross: Przeliczenie_B_N
    -- 1, or a receipt of kind 0 or 2, or kind 10 with rodzaj2 0 or 2; the
    -- receipts and kind 10 only with a fiscal printer (setting
    -- "DrukarkaFiskalna") or a printed receipt. With the saved document's
    -- after-apply, the same read gives the payer of the header row v_idn
    -- (its counterparty where it has none, NULL where no such row) and the
    -- payer's NIP from the payer's card, read without a lock.
    SELECT R.r1, R.r2, R.r3, R.r4, R.r5, R.r6, R.r7, R.r8, R.r9, R.r10, R.r11, R.r12, R.r13, R.r14,
           H.g, H.c, H.l, H.w, H.payer, H.payer_guid,
           IF(H.payer_guid IS NULL, NULL, (SELECT K.nip FROM @AUTH@.kontrah K WHERE K.GUID = H.payer_guid))
      INTO r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, v_gross, v_cost, v_locked, v_fvwz,
           v_payer, v_payer_guid, v_payer_nip
      FROM (SELECT IFNULL(MAX(IF(ID = 0, `VALUE`, NULL)), 0) AS r1,
                   IFNULL(MAX(IF(ID = 1, `VALUE`, NULL)), 0) AS r2,
                   IFNULL(MAX(IF(ID = 4, `VALUE`, NULL)), 0) AS r3,
                   IFNULL(MAX(IF(ID = 5, `VALUE`, NULL)), 0) AS r4,
                   IFNULL(MAX(IF(ID = 2, `VALUE`, NULL)), 0) AS r5,
                   IFNULL(MAX(IF(ID = 3, `VALUE`, NULL)), 0) AS r6,
                   IFNULL(MAX(IF(ID = 6, `VALUE`, NULL)), 0) AS r7,
                   IFNULL(MAX(IF(ID = 7, `VALUE`, NULL)), 0) AS r8,
                   IFNULL(MAX(IF(ID = 8, `VALUE`, NULL)), 0) AS r9,
                   IFNULL(MAX(IF(ID = 15, `VALUE`, NULL)), 0) AS r10,
                   IFNULL(MAX(IF(ID = 16, `VALUE`, NULL)), 0) AS r11,
                   IFNULL(MAX(IF(ID = 17, `VALUE`, NULL)), 0) AS r12,
                   IFNULL(MAX(IF(ID = 18, `VALUE`, NULL)), 0) AS r13,
                   IFNULL(MAX(IF(ID = 19, `VALUE`, NULL)), 0) AS r14
              FROM @AUTH@.erp_vat WHERE ID IN (0, 1, 4, 5, 2, 3, 6, 7, 8, 15, 16, 17, 18, 19)) R
      JOIN (SELECT IFNULL(MAX(Przeliczenie_B_N = 1
                      OR ((rodzaj IN (0, 2) OR (rodzaj = 10 AND rodzaj2 IN (0, 2)))
                          AND (paragon_printed <> 0 OR _ceny_reg('DrukarkaFiskalna', 'OPNGINFOPATH', 'B', 0) <> 0))), 0) AS g,
                   IFNULL(MAX(rodzaj IN (81, 12)), 0) AS c,
                   IFNULL(MAX(blokada_przeliczenia_tab_vat = 1), 0) AS l,
                   IFNULL(MAX(fvrudowz <> 0), 0) AS w,
                   IFNULL(MAX(IF(v_after AND idn <=> v_idn, kontrGUID <> '', NULL)), 0) AS payer,
                   MAX(IF(v_after AND idn <=> v_idn, IF(platnikGUID = '', kontrGUID, platnikGUID), NULL)) AS payer_guid
              FROM @AUTH@.opng WHERE GUID = p1) H ON 1 = 1;
    -- A table the user typed (blokada_przeliczenia_tab_vat 1) stays as typed;
    -- only the totals follow it.
    IF v_locked = 0 THEN
    -- The table and the totals made from it in one write of the header
    -- (its triggers run once): each amount cast to its column's type, as
    -- the header keeps it, before the totals add them up.
    UPDATE @AUTH@.opng N
      JOIN (SELECT
                  CAST(IF(v_gross, ROUND(S.b1 / (1 + r1), 2), S.n1) AS DECIMAL(19,4)) AS tabwartnetto1,
                  CAST(IF(v_gross, S.b1, S.n1 + ROUND(S.n1 * r1, 2)) AS DECIMAL(19,4)) AS tabwartbrutto1,
                  CAST(IF(v_gross, S.b1 - ROUND(S.b1 / (1 + r1), 2), ROUND(S.n1 * r1, 2)) AS DECIMAL(19,4)) AS tabwartvat1,
                  CAST(IF(v_gross, ROUND(S.b2 / (1 + r2), 2), S.n2) AS DECIMAL(19,4)) AS tabwartnetto2,
                  CAST(IF(v_gross, S.b2, S.n2 + ROUND(S.n2 * r2, 2)) AS DECIMAL(19,4)) AS tabwartbrutto2,
                  CAST(IF(v_gross, S.b2 - ROUND(S.b2 / (1 + r2), 2), ROUND(S.n2 * r2, 2)) AS DECIMAL(19,4)) AS tabwartvat2,
                  CAST(IF(v_gross, ROUND(S.b3 / (1 + r3), 2), S.n3) AS DECIMAL(19,4)) AS tabwartnetto3,
                  CAST(IF(v_gross, S.b3, S.n3 + ROUND(S.n3 * r3, 2)) AS DECIMAL(19,4)) AS tabwartbrutto3,
                  CAST(IF(v_gross, S.b3 - ROUND(S.b3 / (1 + r3), 2), ROUND(S.n3 * r3, 2)) AS DECIMAL(19,4)) AS tabwartvat3,
                  CAST(IF(v_gross, ROUND(S.b4 / (1 + r4), 2), S.n4) AS DECIMAL(19,4)) AS tabwartnetto4,
                  CAST(IF(v_gross, S.b4, S.n4 + ROUND(S.n4 * r4, 2)) AS DECIMAL(19,4)) AS tabwartbrutto4,
                  CAST(IF(v_gross, S.b4 - ROUND(S.b4 / (1 + r4), 2), ROUND(S.n4 * r4, 2)) AS DECIMAL(19,4)) AS tabwartvat4,
                  CAST(IF(v_gross, ROUND(S.b5 / (1 + r5), 2), S.n5) AS DECIMAL(19,4)) AS tabwartnetto5,
                  CAST(IF(v_gross, S.b5, S.n5 + ROUND(S.n5 * r5, 2)) AS DECIMAL(19,4)) AS tabwartbrutto5,
                  CAST(IF(v_gross, ROUND(S.b6 / (1 + r6), 2), S.n6) AS DECIMAL(19,4)) AS tabwartnetto6,
                  CAST(IF(v_gross, S.b6, S.n6 + ROUND(S.n6 * r6, 2)) AS DECIMAL(19,4)) AS tabwartbrutto6,
                  CAST(IF(v_gross, ROUND(S.b7 / (1 + r7), 2), S.n7) AS DECIMAL(19,4)) AS tabwartnetto7,
                  CAST(IF(v_gross, S.b7, S.n7 + ROUND(S.n7 * r7, 2)) AS DECIMAL(19,4)) AS tabwartbrutto7,
                  CAST(IF(v_gross, S.b7 - ROUND(S.b7 / (1 + r7), 2), ROUND(S.n7 * r7, 2)) AS DECIMAL(19,4)) AS tabwartvat7,
                  CAST(IF(v_gross, ROUND(S.b8 / (1 + r8), 2), S.n8) AS DECIMAL(19,4)) AS tabwartnetto8,
                  CAST(IF(v_gross, S.b8, S.n8 + ROUND(S.n8 * r8, 2)) AS DECIMAL(19,4)) AS tabwartbrutto8,
                  CAST(IF(v_gross, S.b8 - ROUND(S.b8 / (1 + r8), 2), ROUND(S.n8 * r8, 2)) AS DECIMAL(19,4)) AS tabwartvat8,
                  CAST(IF(v_gross, ROUND(S.b9 / (1 + r9), 2), S.n9) AS DECIMAL(19,4)) AS tabwartnetto9,
                  CAST(IF(v_gross, S.b9, S.n9 + ROUND(S.n9 * r9, 2)) AS DECIMAL(19,4)) AS tabwartbrutto9,
                  CAST(IF(v_gross, S.b9 - ROUND(S.b9 / (1 + r9), 2), ROUND(S.n9 * r9, 2)) AS DECIMAL(19,4)) AS tabwartvat9,
                  CAST(IF(v_gross, ROUND(S.b10 / (1 + r10), 2), S.n10) AS DECIMAL(19,4)) AS tabwartnetto10,
                  CAST(IF(v_gross, S.b10, S.n10 + ROUND(S.n10 * r10, 2)) AS DECIMAL(19,4)) AS tabwartbrutto10,
                  CAST(IF(v_gross, S.b10 - ROUND(S.b10 / (1 + r10), 2), ROUND(S.n10 * r10, 2)) AS DECIMAL(19,4)) AS tabwartvat10,
                  CAST(IF(v_gross, ROUND(S.b11 / (1 + r11), 2), S.n11) AS DECIMAL(19,4)) AS tabwartnetto11,
                  CAST(IF(v_gross, S.b11, S.n11 + ROUND(S.n11 * r11, 2)) AS DECIMAL(19,4)) AS tabwartbrutto11,
                  CAST(IF(v_gross, S.b11 - ROUND(S.b11 / (1 + r11), 2), ROUND(S.n11 * r11, 2)) AS DECIMAL(19,4)) AS tabwartvat11,
                  CAST(IF(v_gross, ROUND(S.b12 / (1 + r12), 2), S.n12) AS DECIMAL(19,4)) AS tabwartnetto12,
                  CAST(IF(v_gross, S.b12, S.n12 + ROUND(S.n12 * r12, 2)) AS DECIMAL(19,4)) AS tabwartbrutto12,
                  CAST(IF(v_gross, S.b12 - ROUND(S.b12 / (1 + r12), 2), ROUND(S.n12 * r12, 2)) AS DECIMAL(19,4)) AS tabwartvat12,
                  CAST(IF(v_gross, ROUND(S.b13 / (1 + r13), 2), S.n13) AS DECIMAL(19,4)) AS tabwartnetto13,
                  CAST(IF(v_gross, S.b13, S.n13 + ROUND(S.n13 * r13, 2)) AS DECIMAL(19,4)) AS tabwartbrutto13,
                  CAST(IF(v_gross, ROUND(S.b14 / (1 + r14), 2), S.n14) AS DECIMAL(19,4)) AS tabwartnetto14,
                  CAST(IF(v_gross, S.b14, S.n14 + ROUND(S.n14 * r14, 2)) AS DECIMAL(19,4)) AS tabwartbrutto14
              FROM (SELECT
                      IFNULL(SUM(IF((P.idnvat = 0 OR P.idnvat NOT IN (0, 1, 4, 5, 2, 3, 6, 7, 8, 15, 16, 17, 18, 19)), ROUND(P.wartnet, 2) - IF(v_cost, ROUND(P.koszt_nabycia, 2), 0), 0)), 0) AS n1, IFNULL(SUM(IF((P.idnvat = 0 OR P.idnvat NOT IN (0, 1, 4, 5, 2, 3, 6, 7, 8, 15, 16, 17, 18, 19)), ROUND(P.wartbrt, 2), 0)), 0) AS b1,
                      IFNULL(SUM(IF(P.idnvat = 1, ROUND(P.wartnet, 2) - IF(v_cost, ROUND(P.koszt_nabycia, 2), 0), 0)), 0) AS n2, IFNULL(SUM(IF(P.idnvat = 1, ROUND(P.wartbrt, 2), 0)), 0) AS b2,
                      IFNULL(SUM(IF(P.idnvat = 4, ROUND(P.wartnet, 2) - IF(v_cost, ROUND(P.koszt_nabycia, 2), 0), 0)), 0) AS n3, IFNULL(SUM(IF(P.idnvat = 4, ROUND(P.wartbrt, 2), 0)), 0) AS b3,
                      IFNULL(SUM(IF(P.idnvat = 5, ROUND(P.wartnet, 2) - IF(v_cost, ROUND(P.koszt_nabycia, 2), 0), 0)), 0) AS n4, IFNULL(SUM(IF(P.idnvat = 5, ROUND(P.wartbrt, 2), 0)), 0) AS b4,
                      IFNULL(SUM(IF(P.idnvat = 2, ROUND(P.wartnet, 2) - IF(v_cost, ROUND(P.koszt_nabycia, 2), 0), 0)), 0) AS n5, IFNULL(SUM(IF(P.idnvat = 2, ROUND(P.wartbrt, 2), 0)), 0) AS b5,
                      IFNULL(SUM(IF(P.idnvat = 3, ROUND(P.wartnet, 2) - IF(v_cost, ROUND(P.koszt_nabycia, 2), 0), 0)), 0) AS n6, IFNULL(SUM(IF(P.idnvat = 3, ROUND(P.wartbrt, 2), 0)), 0) AS b6,
                      IFNULL(SUM(IF(P.idnvat = 6, ROUND(P.wartnet, 2) - IF(v_cost, ROUND(P.koszt_nabycia, 2), 0), 0)), 0) AS n7, IFNULL(SUM(IF(P.idnvat = 6, ROUND(P.wartbrt, 2), 0)), 0) AS b7,
                      IFNULL(SUM(IF(P.idnvat = 7, ROUND(P.wartnet, 2) - IF(v_cost, ROUND(P.koszt_nabycia, 2), 0), 0)), 0) AS n8, IFNULL(SUM(IF(P.idnvat = 7, ROUND(P.wartbrt, 2), 0)), 0) AS b8,
                      IFNULL(SUM(IF(P.idnvat = 8, ROUND(P.wartnet, 2) - IF(v_cost, ROUND(P.koszt_nabycia, 2), 0), 0)), 0) AS n9, IFNULL(SUM(IF(P.idnvat = 8, ROUND(P.wartbrt, 2), 0)), 0) AS b9,
                      IFNULL(SUM(IF(P.idnvat = 15, ROUND(P.wartnet, 2) - IF(v_cost, ROUND(P.koszt_nabycia, 2), 0), 0)), 0) AS n10, IFNULL(SUM(IF(P.idnvat = 15, ROUND(P.wartbrt, 2), 0)), 0) AS b10,
                      IFNULL(SUM(IF(P.idnvat = 16, ROUND(P.wartnet, 2) - IF(v_cost, ROUND(P.koszt_nabycia, 2), 0), 0)), 0) AS n11, IFNULL(SUM(IF(P.idnvat = 16, ROUND(P.wartbrt, 2), 0)), 0) AS b11,
                      IFNULL(SUM(IF(P.idnvat = 17, ROUND(P.wartnet, 2) - IF(v_cost, ROUND(P.koszt_nabycia, 2), 0), 0)), 0) AS n12, IFNULL(SUM(IF(P.idnvat = 17, ROUND(P.wartbrt, 2), 0)), 0) AS b12,
                      IFNULL(SUM(IF(P.idnvat = 18, ROUND(P.wartnet, 2) - IF(v_cost, ROUND(P.koszt_nabycia, 2), 0), 0)), 0) AS n13, IFNULL(SUM(IF(P.idnvat = 18, ROUND(P.wartbrt, 2), 0)), 0) AS b13,
                      IFNULL(SUM(IF(P.idnvat = 19, ROUND(P.wartnet, 2) - IF(v_cost, ROUND(P.koszt_nabycia, 2), 0), 0)), 0) AS n14, IFNULL(SUM(IF(P.idnvat = 19, ROUND(P.wartbrt, 2), 0)), 0) AS b14
                  FROM (SELECT idnvat, wartnet, wartbrt, koszt_nabycia FROM @AUTH@.oppo WHERE GUIDNg = p1 AND deleted = 0
                        UNION ALL
                        SELECT idnvat, wartnet, wartbrt, koszt_nabycia FROM @AUTH@.oppo
                         WHERE v_fvwz = 1 AND idnwz_guid = p1 AND GUIDNg <> p1 AND deleted = 0
                        UNION ALL
                        -- A correction's position that changes the rate moves
                        -- what its corrected position held before it (with
                        -- the corrections issued before this one, at the rate
                        -- of the last of them) from the old rate to the new
                        -- one, as the edit copy's table counts it.
                        SELECT IF(X.s = 1, M.idnvat, M.idnvat_bylo), X.s * M.wartnet, X.s * M.wartbrt, 0
                          FROM (SELECT C.idnvat, COALESCE(L.idnvat, K.idnvat) AS idnvat_bylo,
                                       K.wartnet + COALESCE(E.wartnet, 0) AS wartnet,
                                       K.wartbrt + COALESCE(E.wartbrt, 0) AS wartbrt
                                  FROM @AUTH@.oppo C JOIN @AUTH@.oppo K ON K.GUID = C.GUIDKorPO
                                  LEFT JOIN (SELECT C2.idn, SUM(O.wartnet) AS wartnet, SUM(O.wartbrt) AS wartbrt,
                                                    MAX(O.idn) AS ostatnia
                                               FROM @AUTH@.oppo C2 JOIN @AUTH@.oppo O ON O.GUIDKorPO = C2.GUIDKorPO
                                                AND O.idn < C2.idn AND O.deleted = 0 AND O.rodzaj NOT IN (65, 66, 70)
                                              WHERE C2.GUIDNg = p1 AND C2.GUIDKorPO <> '' GROUP BY C2.idn) E
                                    ON E.idn = C.idn
                                  LEFT JOIN @AUTH@.oppo L ON L.idn = E.ostatnia
                                 WHERE C.GUIDNg = p1 AND C.deleted = 0 AND C.GUIDKorPO <> ''
                                   AND COALESCE(L.idnvat, K.idnvat) <> C.idnvat) M
                          JOIN (SELECT 1 AS s UNION ALL SELECT -1) X) P) S) T
        ON 1 = 1
      LEFT JOIN (SELECT COUNT(*) AS n, SUM(wartmag) AS wartmag, SUM(waga) AS waga, SUM(objetosc) AS objetosc
                   FROM @AUTH@.oppo WHERE v_saved AND GUIDNg = p1) Q ON 1 = 1
       SET N.tabwartnetto1 = T.tabwartnetto1,
           N.tabwartbrutto1 = T.tabwartbrutto1,
           N.tabwartvat1 = T.tabwartvat1,
           N.tabwartnetto2 = T.tabwartnetto2,
           N.tabwartbrutto2 = T.tabwartbrutto2,
           N.tabwartvat2 = T.tabwartvat2,
           N.tabwartnetto3 = T.tabwartnetto3,
           N.tabwartbrutto3 = T.tabwartbrutto3,
           N.tabwartvat3 = T.tabwartvat3,
           N.tabwartnetto4 = T.tabwartnetto4,
           N.tabwartbrutto4 = T.tabwartbrutto4,
           N.tabwartvat4 = T.tabwartvat4,
           N.tabwartnetto5 = T.tabwartnetto5,
           N.tabwartbrutto5 = T.tabwartbrutto5,
           N.tabwartnetto6 = T.tabwartnetto6,
           N.tabwartbrutto6 = T.tabwartbrutto6,
           N.tabwartnetto7 = T.tabwartnetto7,
           N.tabwartbrutto7 = T.tabwartbrutto7,
           N.tabwartvat7 = T.tabwartvat7,
           N.tabwartnetto8 = T.tabwartnetto8,
           N.tabwartbrutto8 = T.tabwartbrutto8,
           N.tabwartvat8 = T.tabwartvat8,
           N.tabwartnetto9 = T.tabwartnetto9,
           N.tabwartbrutto9 = T.tabwartbrutto9,
           N.tabwartvat9 = T.tabwartvat9,
           N.tabwartnetto10 = T.tabwartnetto10,
           N.tabwartbrutto10 = T.tabwartbrutto10,
           N.tabwartvat10 = T.tabwartvat10,
           N.tabwartnetto11 = T.tabwartnetto11,
           N.tabwartbrutto11 = T.tabwartbrutto11,
           N.tabwartvat11 = T.tabwartvat11,
           N.tabwartnetto12 = T.tabwartnetto12,
           N.tabwartbrutto12 = T.tabwartbrutto12,
           N.tabwartvat12 = T.tabwartvat12,
           N.tabwartnetto13 = T.tabwartnetto13,
           N.tabwartbrutto13 = T.tabwartbrutto13,
           N.tabwartnetto14 = T.tabwartnetto14,
           N.tabwartbrutto14 = T.tabwartbrutto14,
           N.ilepoz = IF(N.idn <=> v_idn, IFNULL(Q.n, 0), N.ilepoz),
           N.ilepozzreal = IF(N.idn <=> v_idn, LEAST(N.ilepozzreal, IFNULL(Q.n, 0)), N.ilepozzreal),
           N.wartmag = IF(N.idn <=> v_idn AND IFNULL(Q.n, 0) > 0, Q.wartmag, N.wartmag),
           N.waga = IF(N.idn <=> v_idn AND IFNULL(Q.n, 0) > 0, Q.waga, N.waga),
           N.objetosc = IF(N.idn <=> v_idn AND IFNULL(Q.n, 0) > 0, Q.objetosc, N.objetosc),
           N.platnikGUID = IF(N.idn <=> v_idn AND v_payer, v_payer_guid, N.platnikGUID),
           N.platniknip = IF(N.idn <=> v_idn AND v_payer, IFNULL(v_payer_nip, N.platniknip), N.platniknip),
           N.jpkgtu = IF(N.idn <=> v_idn AND v_saved AND p5 IS NOT NULL, p5, N.jpkgtu),
           N.netto = T.tabwartnetto1 + T.tabwartnetto2 + T.tabwartnetto3 + T.tabwartnetto4 + T.tabwartnetto5 + T.tabwartnetto6 + T.tabwartnetto7 + T.tabwartnetto8 + T.tabwartnetto9 + T.tabwartnetto10 + T.tabwartnetto11 + T.tabwartnetto12 + T.tabwartnetto13 + T.tabwartnetto14,
           N.vat = T.tabwartvat1 + T.tabwartvat2 + T.tabwartvat3 + T.tabwartvat4 + T.tabwartvat7 + T.tabwartvat8 + T.tabwartvat9 + T.tabwartvat10 + T.tabwartvat11 + T.tabwartvat12,
           N.brutto = T.tabwartbrutto1 + T.tabwartbrutto2 + T.tabwartbrutto3 + T.tabwartbrutto4 + T.tabwartbrutto5 + T.tabwartbrutto6 + T.tabwartbrutto7 + T.tabwartbrutto8 + T.tabwartbrutto9 + T.tabwartbrutto10 + T.tabwartbrutto11 + T.tabwartbrutto12 + T.tabwartbrutto13 + T.tabwartbrutto14 + N.bezodliczen
     WHERE N.GUID = p1;
    ELSE
      UPDATE @AUTH@.opng N
        LEFT JOIN (SELECT COUNT(*) AS n, SUM(wartmag) AS wartmag, SUM(waga) AS waga, SUM(objetosc) AS objetosc
                     FROM @AUTH@.oppo WHERE v_saved AND GUIDNg = p1) Q ON 1 = 1
         SET N.ilepoz = IF(N.idn <=> v_idn, IFNULL(Q.n, 0), N.ilepoz),
             N.ilepozzreal = IF(N.idn <=> v_idn, LEAST(N.ilepozzreal, IFNULL(Q.n, 0)), N.ilepozzreal),
             N.wartmag = IF(N.idn <=> v_idn AND IFNULL(Q.n, 0) > 0, Q.wartmag, N.wartmag),
             N.waga = IF(N.idn <=> v_idn AND IFNULL(Q.n, 0) > 0, Q.waga, N.waga),
             N.objetosc = IF(N.idn <=> v_idn AND IFNULL(Q.n, 0) > 0, Q.objetosc, N.objetosc),
             N.platnikGUID = IF(N.idn <=> v_idn AND v_payer, v_payer_guid, N.platnikGUID),
             N.platniknip = IF(N.idn <=> v_idn AND v_payer, IFNULL(v_payer_nip, N.platniknip), N.platniknip),
             N.jpkgtu = IF(N.idn <=> v_idn AND v_saved AND p5 IS NOT NULL, p5, N.jpkgtu),
             N.netto = N.tabwartnetto1 + N.tabwartnetto2 + N.tabwartnetto3 + N.tabwartnetto4 + N.tabwartnetto5 + N.tabwartnetto6 + N.tabwartnetto7 + N.tabwartnetto8 + N.tabwartnetto9 + N.tabwartnetto10 + N.tabwartnetto11 + N.tabwartnetto12 + N.tabwartnetto13 + N.tabwartnetto14,
             N.vat = N.tabwartvat1 + N.tabwartvat2 + N.tabwartvat3 + N.tabwartvat4 + N.tabwartvat7 + N.tabwartvat8 + N.tabwartvat9 + N.tabwartvat10 + N.tabwartvat11 + N.tabwartvat12,
             N.brutto = N.tabwartbrutto1 + N.tabwartbrutto2 + N.tabwartbrutto3 + N.tabwartbrutto4 + N.tabwartbrutto5 + N.tabwartbrutto6 + N.tabwartbrutto7 + N.tabwartbrutto8 + N.tabwartbrutto9 + N.tabwartbrutto10 + N.tabwartbrutto11 + N.tabwartbrutto12 + N.tabwartbrutto13 + N.tabwartbrutto14 + N.bezodliczen
       WHERE N.GUID = p1;
    END IF;
    -- The table in the document's currency, in the same transaction.
    CALL _opng_vat_wal_write(p1, p2 = '1');
  ELSEIF p_action = 'Update.oper.from.tabwart_x' THEN
    UPDATE @AUTH@.opng N
       SET N.netto = N.tabwartnetto1 + N.tabwartnetto2 + N.tabwartnetto3 + N.tabwartnetto4 + N.tabwartnetto5 + N.tabwartnetto6 + N.tabwartnetto7 + N.tabwartnetto8 + N.tabwartnetto9 + N.tabwartnetto10 + N.tabwartnetto11 + N.tabwartnetto12 + N.tabwartnetto13 + N.tabwartnetto14,
           N.vat = N.tabwartvat1 + N.tabwartvat2 + N.tabwartvat3 + N.tabwartvat4 + N.tabwartvat7 + N.tabwartvat8 + N.tabwartvat9 + N.tabwartvat10 + N.tabwartvat11 + N.tabwartvat12,
           N.brutto = N.tabwartbrutto1 + N.tabwartbrutto2 + N.tabwartbrutto3 + N.tabwartbrutto4 + N.tabwartbrutto5 + N.tabwartbrutto6 + N.tabwartbrutto7 + N.tabwartbrutto8 + N.tabwartbrutto9 + N.tabwartbrutto10 + N.tabwartbrutto11 + N.tabwartbrutto12 + N.tabwartbrutto13 + N.tabwartbrutto14 + N.bezodliczen
     WHERE N.GUID = p1;
    CALL _opng_vat_wal_write(p1, 0);
  ELSEIF p_action = 't_edit_ng_vat.Create' THEN
    -- Dropped first: a table of that name the session made itself, of any
    -- columns, gives way to the one the counting writes.
    DROP TEMPORARY TABLE IF EXISTS t_edit_ng_vat, t_edit_ng_vat_ng, t_edit_ng_vat_poz;
    CREATE TEMPORARY TABLE t_edit_ng_vat (
      IdVat INT NOT NULL, Vat_name VARCHAR(50) NOT NULL DEFAULT '', Vat_ShortName VARCHAR(20) NOT NULL DEFAULT '',
      Vat_value DECIMAL(10,4) NOT NULL DEFAULT 0, IdOrder VARCHAR(10) NOT NULL DEFAULT '',
      netto DECIMAL(19,4) NOT NULL DEFAULT 0, vat DECIMAL(19,4) NOT NULL DEFAULT 0,
      brutto DECIMAL(19,4) NOT NULL DEFAULT 0, PRIMARY KEY (IdVat)) ENGINE=MEMORY;
    CREATE TEMPORARY TABLE t_edit_ng_vat_ng (
      GUID VARCHAR(38) NOT NULL, rodzaj INT NOT NULL DEFAULT 0, rodzaj2 INT NOT NULL DEFAULT 0,
      Przeliczenie_B_N INT NOT NULL DEFAULT 0, paragon_printed INT NOT NULL DEFAULT 0) ENGINE=MEMORY;
    CREATE TEMPORARY TABLE t_edit_ng_vat_poz (
      idnvat INT NOT NULL DEFAULT 0, wartnet DECIMAL(19,4) NOT NULL DEFAULT 0,
      wartbrt DECIMAL(19,4) NOT NULL DEFAULT 0, koszt_nabycia DECIMAL(19,4) NOT NULL DEFAULT 0) ENGINE=MEMORY;
  ELSEIF p_action = 'Update.zam' THEN
    -- An order's VAT table (p1 the order's GUID).
    CALL _zmng_vat_update(p1);
  ELSEIF p_action = 'Select.Check.IdVat.for.IdnTowr.and.Date' THEN
    -- The VAT rate a line of the goods p1 takes on the date p2: the goods'
    -- own rate where it is a rate in use, else the line's p3.
    SELECT IFNULL((SELECT v.ID FROM @AUTH@.TowrNg t JOIN @AUTH@.erp_vat v ON v.ID = t.Vat
                    WHERE t.GUID = p1 AND v.not_used = 0 ORDER BY t.idn LIMIT 1),
                  CAST(IF(p3 REGEXP '^-?[0-9]{1,9}$', p3, '0') AS SIGNED)) AS IdVat;
  ELSEIF p_action = 't_edit_ng_vat.Init' THEN
    IF p1 IS NULL OR p1 NOT REGEXP '^\\{[0-9A-Za-z-]{1,36}\\}$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny identyfikator dokumentu.';
    END IF;
    DELETE FROM t_edit_ng_vat;
    IF NOT EXISTS (SELECT 1 FROM t_edit_ng_vat_ng WHERE GUID = p1) THEN
      -- The stored document: its header's columns and its positions, in
      -- the handed tables while they are counted (emptied after).
      SET v_stored = 1;
      DELETE FROM t_edit_ng_vat_ng;
      DELETE FROM t_edit_ng_vat_poz;
      INSERT INTO t_edit_ng_vat_ng (GUID, rodzaj, rodzaj2, Przeliczenie_B_N, paragon_printed)
        SELECT GUID, IFNULL(rodzaj, 0), IFNULL(rodzaj2, 0), IFNULL(Przeliczenie_B_N, 0), IFNULL(paragon_printed, 0)
          FROM @AUTH@.opng WHERE GUID = p1 LIMIT 1;
      SELECT IFNULL(MAX(blokada_przeliczenia_tab_vat = 1), 0) INTO v_locked FROM @AUTH@.opng WHERE GUID = p1;
      IF v_locked = 1 THEN
        -- The typed table as the header keeps it, by its rate columns.
        INSERT INTO t_edit_ng_vat (IdVat, Vat_name, Vat_ShortName, Vat_value, IdOrder, netto, vat, brutto)
          SELECT b.id, IFNULL(v.name, ''), IFNULL(v.shortname, ''), IFNULL(v.`VALUE`, 0), IFNULL(v.IdOrder, ''),
                 b.n, b.v, b.b
            FROM (SELECT 0 AS id, tabwartnetto1 AS n, tabwartvat1 AS v, tabwartbrutto1 AS b FROM @AUTH@.opng WHERE GUID = p1
                  UNION ALL SELECT 1, tabwartnetto2, tabwartvat2, tabwartbrutto2 FROM @AUTH@.opng WHERE GUID = p1
                  UNION ALL SELECT 4, tabwartnetto3, tabwartvat3, tabwartbrutto3 FROM @AUTH@.opng WHERE GUID = p1
                  UNION ALL SELECT 5, tabwartnetto4, tabwartvat4, tabwartbrutto4 FROM @AUTH@.opng WHERE GUID = p1
                  UNION ALL SELECT 2, tabwartnetto5, 0, tabwartbrutto5 FROM @AUTH@.opng WHERE GUID = p1
                  UNION ALL SELECT 3, tabwartnetto6, 0, tabwartbrutto6 FROM @AUTH@.opng WHERE GUID = p1
                  UNION ALL SELECT 6, tabwartnetto7, tabwartvat7, tabwartbrutto7 FROM @AUTH@.opng WHERE GUID = p1
                  UNION ALL SELECT 7, tabwartnetto8, tabwartvat8, tabwartbrutto8 FROM @AUTH@.opng WHERE GUID = p1
                  UNION ALL SELECT 8, tabwartnetto9, tabwartvat9, tabwartbrutto9 FROM @AUTH@.opng WHERE GUID = p1
                  UNION ALL SELECT 15, tabwartnetto10, tabwartvat10, tabwartbrutto10 FROM @AUTH@.opng WHERE GUID = p1
                  UNION ALL SELECT 16, tabwartnetto11, tabwartvat11, tabwartbrutto11 FROM @AUTH@.opng WHERE GUID = p1
                  UNION ALL SELECT 17, tabwartnetto12, tabwartvat12, tabwartbrutto12 FROM @AUTH@.opng WHERE GUID = p1
                  UNION ALL SELECT 18, tabwartnetto13, 0, tabwartbrutto13 FROM @AUTH@.opng WHERE GUID = p1
                  UNION ALL SELECT 19, tabwartnetto14, 0, tabwartbrutto14 FROM @AUTH@.opng WHERE GUID = p1) b
            LEFT JOIN @AUTH@.erp_vat v ON v.ID = b.id
           WHERE IFNULL(b.n, 0) <> 0 OR IFNULL(b.v, 0) <> 0 OR IFNULL(b.b, 0) <> 0;
      ELSE
        -- (An invoice for warehouse documents with the positions it took over.)
        SELECT IFNULL(MAX(fvrudowz <> 0), 0) INTO v_fvwz FROM @AUTH@.opng WHERE GUID = p1;
        INSERT INTO t_edit_ng_vat_poz (idnvat, wartnet, wartbrt, koszt_nabycia)
          SELECT IFNULL(idnvat, 0), IFNULL(wartnet, 0), IFNULL(wartbrt, 0), IFNULL(koszt_nabycia, 0)
            FROM @AUTH@.oppo WHERE GUIDNg = p1 AND deleted = 0
          UNION ALL
          SELECT IFNULL(idnvat, 0), IFNULL(wartnet, 0), IFNULL(wartbrt, 0), IFNULL(koszt_nabycia, 0)
            FROM @AUTH@.oppo WHERE v_fvwz = 1 AND idnwz_guid = p1 AND GUIDNg <> p1 AND deleted = 0;
      END IF;
    ELSE
      SET v_locked = 0;
    END IF;
    IF v_locked = 0 THEN
      -- As 'Update.oper': each position to the grosz (kinds 81 and 12 take
      -- the acquisition cost off the net), a rate that is none of the
      -- fourteen counted with the first; then each rate's amounts from its
      -- gross sum for a header counted from gross, else from its net sum.
      -- Four rates keep no VAT column in the header: their VAT is 0.
      SELECT IFNULL(MAX(Przeliczenie_B_N = 1
                        OR ((rodzaj IN (0, 2) OR (rodzaj = 10 AND rodzaj2 IN (0, 2)))
                            AND (paragon_printed <> 0 OR _ceny_reg('DrukarkaFiskalna', 'OPNGINFOPATH', 'B', 0) <> 0))), 0),
             IFNULL(MAX(rodzaj IN (81, 12)), 0)
        INTO v_gross, v_cost FROM t_edit_ng_vat_ng WHERE GUID = p1;
      INSERT INTO t_edit_ng_vat (IdVat, Vat_name, Vat_ShortName, Vat_value, IdOrder, netto, vat, brutto)
        SELECT S.id, IFNULL(v.name, ''), IFNULL(v.shortname, ''), IFNULL(v.`VALUE`, 0), IFNULL(v.IdOrder, ''),
               IF(v_gross, ROUND(S.b / (1 + IFNULL(v.`VALUE`, 0)), 2), S.n),
               IF(S.id IN (2, 3, 18, 19), 0,
                  IF(v_gross, S.b - ROUND(S.b / (1 + IFNULL(v.`VALUE`, 0)), 2), ROUND(S.n * IFNULL(v.`VALUE`, 0), 2))),
               IF(v_gross, S.b, S.n + ROUND(S.n * IFNULL(v.`VALUE`, 0), 2))
          FROM (SELECT IF(P.idnvat IN (1, 4, 5, 2, 3, 6, 7, 8, 15, 16, 17, 18, 19), P.idnvat, 0) AS id,
                       SUM(ROUND(P.wartnet, 2) - IF(v_cost, ROUND(P.koszt_nabycia, 2), 0)) AS n,
                       SUM(ROUND(P.wartbrt, 2)) AS b
                  FROM t_edit_ng_vat_poz P
                 GROUP BY 1) S
          LEFT JOIN @AUTH@.erp_vat v ON v.ID = S.id;
      -- A rate whose positions come to nothing (a correction's unchanged
      -- rows) keeps nothing in the header: no row.
      DELETE FROM t_edit_ng_vat WHERE netto = 0 AND vat = 0 AND brutto = 0;
    END IF;
    IF v_stored = 1 THEN
      DELETE FROM t_edit_ng_vat_ng;
      DELETE FROM t_edit_ng_vat_poz;
    END IF;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'erp_vat_tools: nieznana operacja.';
  END IF;
END
