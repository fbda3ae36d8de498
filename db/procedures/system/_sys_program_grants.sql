CREATE OR REPLACE PROCEDURE _sys_program_grants()
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Gives the role "<database>_program" what the program's database account
  -- needs, and nothing more: temporary tables, reading and writing the
  -- tables, and running the routines. The logon, session and rights tables
  -- live in the logon schema "<database>_auth", where the role holds nothing
  -- (not even temporary tables, so none can stand in for them inside a
  -- procedure); the role reads what the program needs of them through the
  -- views of this database and changes them only through the procedures.
  -- No LOCK TABLES; error reports may only be added; the internal logon
  -- routines are not granted. The loader runs it
  -- after every load, so that new tables and routines are granted.
  -- The account of a workstation gets the gate role "<database>_gate",
  -- EXECUTE on the logon routines and nothing else:
  --   GRANT `<database>_gate` TO account; SET DEFAULT ROLE `<database>_gate` FOR account;
  -- a logon makes the session's own account with the program's role
  -- (_sys_logon_account), which the station then connects with.
BEGIN
  DECLARE v_db TEXT DEFAULT CONCAT('`', REPLACE(DATABASE(), '`', '``'), '`');
  DECLARE v_role TEXT DEFAULT CONCAT('`', REPLACE(CONCAT(DATABASE(), '_program'), '`', '``'), '`');
  DECLARE v_gate TEXT DEFAULT CONCAT('`', REPLACE(CONCAT(DATABASE(), '_gate'), '`', '``'), '`');
  DECLARE v_name VARCHAR(64);
  DECLARE v_kind VARCHAR(20);
  DECLARE v_privileges TEXT;
  DECLARE v_done INT DEFAULT 0;
  DECLARE c CURSOR FOR
    SELECT TABLE_NAME, 'TABLE' FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()
    UNION ALL
    SELECT ROUTINE_NAME, ROUTINE_TYPE FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE();
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;

  SET @tarnik_grant = CONCAT('CREATE ROLE IF NOT EXISTS ', v_role);
  PREPARE st FROM @tarnik_grant; EXECUTE st; DEALLOCATE PREPARE st;
  SET @tarnik_grant = CONCAT('REVOKE ALL PRIVILEGES, GRANT OPTION FROM ', v_role);
  PREPARE st FROM @tarnik_grant; EXECUTE st; DEALLOCATE PREPARE st;
  SET @tarnik_grant = CONCAT('GRANT CREATE TEMPORARY TABLES ON ', v_db, '.* TO ', v_role);
  PREPARE st FROM @tarnik_grant; EXECUTE st; DEALLOCATE PREPARE st;

  OPEN c;
  grants: LOOP
    FETCH c INTO v_name, v_kind;
    IF v_done THEN
      LEAVE grants;
    END IF;
    SET v_privileges = CASE
      WHEN v_kind = 'TABLE' AND v_name IN ('_user_verifiers', '_db_logons') THEN NULL
      WHEN v_kind = 'TABLE' AND v_name IN ('_user_accounts', '_db_globals', '_db_applications') THEN 'SELECT'
      WHEN v_kind = 'TABLE' AND v_name = 'sys_error_reports' THEN 'INSERT'
      -- Rights and memberships change only through their checking procedures;
      -- new right keys may be registered, without a default level.
      WHEN v_kind = 'TABLE' AND v_name IN ('uprawnienia', 'grupy_osob', 'grupy_osob_liczebnosc') THEN 'SELECT'
      -- The deletion log is written by the tables' triggers only.
      WHEN v_kind = 'TABLE' AND v_name IN ('sys_deleted_rows', 'sys_deleted_rows_tables') THEN 'SELECT'
      WHEN v_kind = 'TABLE' AND v_name = 'uprawnienia_dict' THEN 'SELECT, INSERT (miejsce, core_id, rodzaj, opis, ValueList)'
      -- The activity log is added to, never changed, and read through the
      -- view log_odczyt and _logpo_tools, which keep to the session user's
      -- right; its field changes and the names of places and actions are
      -- the server's.
      WHEN v_kind = 'TABLE' AND v_name = 'log' THEN
        'INSERT (useridn, osobaguid, ip, miejsce, czynnosc, info, GUIDlink, table_link)'
      WHEN v_kind = 'TABLE' AND v_name = 'logpo' THEN NULL
      WHEN v_kind = 'TABLE' AND v_name IN ('log_odczyt', 'log_miejsca', 'log_czynnosci', 'wersja') THEN 'SELECT'
      -- Settlement pairs are written by the settlement routines only.
      WHEN v_kind = 'TABLE' AND v_name = 'rozrach' THEN 'SELECT'
      -- The currency FIFO matches are written by their routines only.
      WHEN v_kind = 'TABLE' AND v_name = 'banki_fifo' THEN 'SELECT'
      -- The enciphered passwords of outside service accounts are read
      -- through user_account_haslo only, which keeps to the session's user.
      WHEN v_kind = 'TABLE' AND v_name = 'user_account' THEN
        CONCAT('INSERT, UPDATE, DELETE, SELECT (',
               (SELECT GROUP_CONCAT('`', COLUMN_NAME, '`') FROM information_schema.COLUMNS
                 WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'user_account' AND COLUMN_NAME <> 'haslo'), ')')
      -- The persons' PESEL, identity documents, confidential notes and
      -- residence address (AZAM_) are read through the view osoby_poufne and
      -- written through osoby_poufne_zapisz, both keyed to the right of the
      -- session's user. The digest of the older logon's password (datas) is
      -- the server's alone; the e-mail list (maile) the contacts' triggers
      -- keep and the counterparty's symbol (kontr_symbol) the persons' and
      -- the counterparties' triggers keep, and the program reads them
      -- through osoby_rejestr only: an INSERT's ON DUPLICATE KEY UPDATE is
      -- checked against the role's column rights to read, not to update.
      WHEN v_kind = 'TABLE' AND v_name = 'osoby' THEN
        CONCAT('DELETE', REPLACE(', SELECT (#), INSERT (#), UPDATE (#)', '#',
               (SELECT GROUP_CONCAT('`', COLUMN_NAME, '`') FROM information_schema.COLUMNS
                 WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'osoby' AND COLUMN_NAME NOT LIKE 'AZAM\_%'
                   AND COLUMN_NAME NOT IN ('NrPesel', 'uwagi_poufne', 'NrSeriaDowoduOsobistego',
                                           'PrzezKogoWydanyDowodOsob', 'DataDowoduOsob', 'NrPaszportu', 'RodzajDok2',
                                           'NrDok2', 'datas', 'maile', 'kontr_symbol'))))
      WHEN v_kind = 'TABLE' AND v_name IN ('osoby_poufne', 'osoby_rejestr') THEN 'SELECT'
      -- The latest rate day of each currency and table is kept by the rates' triggers.
      WHEN v_kind = 'TABLE' AND v_name = 'kursybiez' THEN 'SELECT'
      -- Document numbers are given only by the saves' numbering routines,
      -- inside the save's transaction: the counters are read, the numbers
      -- taken are the routines' alone.
      WHEN v_kind = 'TABLE' AND v_name IN ('numdok', 'numwewn', 'auto_num') THEN 'SELECT'
      WHEN v_kind = 'TABLE' AND v_name = 'numdok_taken' THEN NULL
      -- The register's lists of each counterparty are kept by the triggers of their rows.
      WHEN v_kind = 'TABLE' AND v_name = 'kontrah_listy' THEN 'SELECT'
      -- The goods register's sale prices are kept by the price list's triggers.
      WHEN v_kind = 'TABLE' AND v_name = 'towary_ceny' THEN 'SELECT'
      -- The counts of each card's stock rows are kept by the stock rows' and the cards' triggers.
      WHEN v_kind = 'TABLE' AND v_name = 'towary_stan_wiersze' THEN 'SELECT'
      WHEN v_name IN ('_towary_cena_refresh', '_towary_ceny_waluta') THEN NULL
      -- The persons' e-mail lists are kept by the contacts' triggers only.
      WHEN v_name IN ('_osoby_maile', '_osoby_maile_lock', '_osoby_maile_refresh') THEN NULL
      -- The persons' counterparty symbols are kept by the persons' and the counterparties' triggers only.
      WHEN v_name IN ('_osoby_kontr_symbol', '_osoby_kontr_symbol_refresh') THEN NULL
      -- Mail notifications are assigned only through mail_alerty, which checks the rights.
      WHEN v_kind = 'TABLE' AND v_name IN ('mail_alerty_def', 'mail_alerty_rodzaje', 'mail_alerty_schematy',
                                           'mail_alerty_odbiorcy') THEN 'SELECT'
      -- The weighings and trips are read through their views, which keep to
      -- the user groups of the session's person; the weighing desk's
      -- routines write them.
      WHEN v_kind = 'TABLE' AND v_name IN ('wazenia_po', 'crm_spedycje') THEN NULL
      WHEN v_kind = 'TABLE' AND v_name IN ('v_wazenia_po', 'v_crm_spedycje') THEN 'SELECT'
      -- The files of a series leave only with their series row, by its
      -- maker or an administrator (dbobj_series_tools 'Usun').
      WHEN v_kind = 'TABLE' AND v_name = 'dbobj_series_attach' THEN 'SELECT, INSERT, UPDATE'
      -- The e-documents of the declarations, their versions and history
      -- are written by e_doc_tools and the XML creation routines only; the
      -- form definitions are the server's.
      WHEN v_kind = 'TABLE' AND v_name IN ('e_doc_ng', 'e_doc_po', 'e_doc_log', 'e_doc_def') THEN 'SELECT'
      WHEN v_name IN ('_e_doc_guard', '_e_doc_store_oryg', '_e_doc_set_document_id', '_jpkv7_xml') THEN NULL
      -- The VAT-27 rows are the server's: worked out and marked by e_dekl_vat27_tools.
      WHEN v_kind = 'TABLE' AND v_name = 'zelto_dekl_vat27_poz' THEN 'SELECT'
      -- The VAT register statements run inside erp_vat_tools only.
      WHEN v_name IN ('_rv_tools', '_jpkv7_pos') THEN NULL
      -- An order's VAT table is written by the order's save on the server.
      WHEN v_kind = 'TABLE' AND v_name = 'zmng_vat' THEN 'SELECT'
      -- A document's VAT table in its currency is written by the saves on the server.
      WHEN v_kind = 'TABLE' AND v_name = 'opng_vat_wal' THEN 'SELECT'
      WHEN v_name = '_opng_vat_wal_write' THEN NULL
      -- The grouping wizard's working rows: the ticks and the head's texts,
      -- on the session's own rows (the views' filter); oppo_grp_tools fills them.
      WHEN v_kind = 'TABLE' AND v_name = 't_xxpo_grp_p' THEN 'SELECT, UPDATE (checked)'
      WHEN v_kind = 'TABLE' AND v_name = 't_xxpo_grp_n' THEN
        'SELECT, UPDATE (grp_TowrSymb, grp_TowrNazwa, grp_ilosc, grp_Jednostka)'
      -- The partial realisation's working rows: the choice and the quantity,
      -- on the session's own rows (the view's filter); _zmng_Realizuj fills them.
      WHEN v_kind = 'TABLE' AND v_name = 'oppo_m' THEN 'SELECT, UPDATE (Tag, Ilosc)'
      WHEN v_kind = 'TABLE' THEN 'SELECT, INSERT, UPDATE, DELETE'
      WHEN v_name LIKE '\_sys\_logon\_%' OR v_name IN ('_sys_program_grants', '_sys_statements_grants', '_sys_gate_connection',
                                                     '_sys_log_deletions', '_sys_deleted_rows_purge', '_sys_change_time') THEN NULL
      -- The edit copy's inner steps run only inside its procedures, which
      -- check the copy's owner first (one of them runs a built statement).
      -- A number is drawn only for a document being saved (opng_number_draw,
      -- opng_numbers_draw and the edit copy's apply), never on its own.
      WHEN v_name IN ('numdok_draw', '_numdok_take', '_numdok_series_check', '_number_take', '_numdok_stuck',
                      '_numdok_may_issue', '_numdok_is_taken', '_numdok_copy_number', '_numdok_fill', '_opng_number_write',
                      '_opng_number_check', '_opng_number_give', '_opng_number_pick', '_opng_numbers_write',
                      '_numdok_template', '_opng_number_own', '_number_series_lock', '_numdok_warehouse_symbols') THEN NULL
      -- The orders' guard and their stock booking run inside the orders'
      -- triggers and save routines only (_zmng_after_apply, which
      -- zelto_ng_tools calls with the caller's rights, only counts an
      -- order again and books what its lines hold).
      WHEN v_name IN ('_zmng_guard_rights', '_zmng_stock_book', '_zmng_vat_update', '_zmng_number_give',
                      '_zmng_e_apply', '_zmng_e_recalc', '_zmng_e_drop_rows', '_po_e_dla_zaznaczonych_zm', '_zmng_e_price_check') THEN NULL
      -- The valuation's set roads value the positions their caller read.
      WHEN v_name IN ('_oppo_wycena_set', '_oppo_wycena_chain') THEN NULL
      -- The movement rows of many positions, made by the save's own statements.
      WHEN v_name = '_oppo_mag_remake' THEN NULL
      -- The closing dates' rule runs in IReg's triggers only.
      WHEN v_name IN ('_closing_dates_key', '_closing_dates_denied', '_closing_dates_check', '_sys_program_account',
                      '_osoby_poufne_wolno') THEN NULL
      -- The documents' guard runs in the triggers of opng and oppo only.
      WHEN v_name IN ('_opng_guard_closed', '_opng_guard_check', '_oppo_guard', '_opng_guard_rights') THEN NULL
      -- A chart's accounts are copied only by the routines that checked the
      -- year-closing right (the copy lifts the chart's own check meanwhile);
      -- an order's realisation fills a copy only from the copy's init routine.
      WHEN v_name IN ('_fk_plan_kont_copy', '_zm_realizacja_e', '_kasabank_complete') THEN NULL
      WHEN v_name IN ('_zm_realizacja_spakowane_e', '_zm_realizacja_daty', '_zm_mm_zbiorcza_e', '_zlec_guard') THEN NULL
      -- The dictionaries' rights run in their tables' triggers only.
      WHEN v_name = '_dict_table_guard' THEN NULL
      -- A cash document's number and a sale's receipt are made inside the saves only.
      WHEN v_name IN ('_kasabank_numeruj', '_opng_kp_przy_zapisie') THEN NULL
      -- A settlement's state is recomputed inside the settlement routine's unit only.
      WHEN v_name = '_rozrach_przelicz' THEN NULL
      -- A mark's road is opened only by the routine that checked its right.
      WHEN v_name = '_opng_mark_road' THEN NULL
      -- The print definitions' rules run in their tables' triggers only.
      WHEN v_name IN ('_rep_sekcje_check', '_print_definitions_check', '_print_statement_check', '_print_admin_only') THEN NULL
      WHEN v_name IN ('_ng_e_exec', '_ng_e_tables_sync', '_ng_e_apply', '_ng_e_apply_try', '_ng_e_apply_positions', '_ng_e_clear',
                      '_ng_e_put_header', '_ng_e_put_new', '_ng_e_put_saved',
                      '_ng_e_apply_stock', '_ng_e_totals', '_ng_e_vat_add',
                      '_po_e_recalc', '_ng_e_msg_add', '_oppo_grp_save', '_oppo_grp_lead') THEN NULL
      ELSE 'EXECUTE' END;
    IF v_privileges IS NOT NULL THEN
      SET @tarnik_grant = CONCAT('GRANT ', v_privileges, ' ON ', IF(v_kind = 'TABLE', '', CONCAT(v_kind, ' ')), v_db,
                                 '.`', REPLACE(v_name, '`', '``'), '` TO ', v_role);
      PREPARE st FROM @tarnik_grant; EXECUTE st; DEALLOCATE PREPARE st;
    END IF;
  END LOOP;
  CLOSE c;

  -- The gate: opening a session, the logon and the password change or
  -- reminder, the logon parameters, the log-off.
  SET @tarnik_grant = CONCAT('CREATE ROLE IF NOT EXISTS ', v_gate);
  PREPARE st FROM @tarnik_grant; EXECUTE st; DEALLOCATE PREPARE st;
  SET @tarnik_grant = CONCAT('REVOKE ALL PRIVILEGES, GRANT OPTION FROM ', v_gate);
  PREPARE st FROM @tarnik_grant; EXECUTE st; DEALLOCATE PREPARE st;
  SET v_done = 0;
  gate: LOOP
    SET v_name = ELT(v_done + 1, '_sessions_APP', '_authorization', '_sys_db_logons_Tools', '_user_accounts_sys_cfg',
                     '_system_select', '_sys_connection_Tool', '_sys_gate_connection');
    IF v_name IS NULL THEN
      LEAVE gate;
    END IF;
    SET @tarnik_grant = CONCAT('GRANT EXECUTE ON PROCEDURE ', v_db, '.`', v_name, '` TO ', v_gate);
    PREPARE st FROM @tarnik_grant; EXECUTE st; DEALLOCATE PREPARE st;
    SET v_done = v_done + 1;
  END LOOP;
  SET @tarnik_grant = NULL;
END
